#include "timekeeping/announcements.h"

#include "platform/message_box.h"
#include "platform/sound_player.h"
#include "platform/time_source.h"
#include "platform/wake_source.h"

#include <QCoreApplication>

namespace {

void play(Mdl1& m, int playerIndex, const QString& file) {
    if (Sound_Player* player = m.services.MMControl[playerIndex])
        playSequence(*player, file);
}

void showBox(Mdl1& m, const QString& prompt) {
    if (!m.services.messages)
        return;
    // The box holds this tick; one nested inside it at once goes on with the steps this one has
    // not reached (the minute after the time signal, the date at midnight), so the face keeps up.
    if (m.services.wake)
        m.services.wake->wakeSoon();
    m.services.messages->show(prompt, Message_Style::Information,
                              QCoreApplication::translate("announcements", "Tessellon"));
}

} // namespace

void playSequence(Sound_Player& player, const QString& file) {
    reopen(player, file);
    player.command(Sound_Player::Command::Sound);
}

// A clock set or a resume into the middle of an hour enters no full hour: no signal.
bool timeSignalDue(const Mdl1& m) {
    return m.Signal_Armed == 1 && m.settings.TimeSig_On_Flag == 1 && m.services.time &&
           m.services.time->minute() == 0;
}

void timeSignalStep(Mdl1& m, Clock_Face& face) {
    if (!timeSignalDue(m))
        return;
    play(m, 3, m.settings.Wave_File[3]);
    // The minute step has not run yet: show the full hour at once.
    face.setSlot(Face_Slot::Time_Base3, QStringLiteral("Time_Count_0"));
    face.setSlot(Face_Slot::Time_Base4, QStringLiteral("Time_Count_0"));
    face.takeFocus();
    if (m.settings.Msg_On[3] == 1)
        showBox(m, timeSignalPrompt(m.Now_Hour));
}

void alarmStep(Mdl1& m, Clock_Face& face, int n) {
    alarmStep(m, face, n, m.Now_Hour, m.Now_Minute);
}

void alarmStep(Mdl1& m, Clock_Face& face, int n, int hour, int minute) {
    const Settings_Record& s = m.settings;
    const int i = n - 1;
    if (hour != s.Tmr_Hour[i] || minute != s.Tmr_Minute[i] || s.Tmr_On[i] != 1)
        return;
    play(m, i, s.Wave_File[i]);
    face.takeFocus();
    if (s.Msg_On[i] == 1)
        showBox(m, alarmPrompt(n, s.Tmr_Hour[i], s.Tmr_Minute[i]));
}

QString timeSignalPrompt(int hour) {
    return QCoreApplication::translate("announcements", "Timer signal: %1時00分").arg(hour);
}

QString alarmPrompt(int timer, int hour, int minute) {
    const QString Msg_Minute = (minute >= 0 && minute <= 9)
                                   ? QStringLiteral("0") + QString::number(minute)
                                   : QString::number(minute);
    return QCoreApplication::translate("announcements", "Timer(%1): %2時%3分")
        .arg(QString::number(timer), QString::number(hour), Msg_Minute);
}
