#include "options_dialog/commit.h"

#include "options_dialog/time_text.h"
#include "platform/message_box.h"

namespace {

QString wrongNumberMessage(int timer, const QString& fieldWord, bool timerOn) {
    QString text = QStringLiteral("Timer(") + QString::number(timer) + QStringLiteral("):") +
                   fieldWord + QStringLiteral("に入力された数字が間違っています。");
    if (timerOn)
        text += QStringLiteral("タイマー機能が働きません。");
    return text;
}

// One time field of timer `timer` (1 to 3). The switch is read from the record at this moment:
// an earlier field of the same timer may already have turned it off.
void commitTimeField(const QString& text, int largest, int timer, const QString& fieldWord,
                     std::int16_t& destination, Settings_Record& record, Message_Box& messages) {
    if (isValidTimeText(text, largest)) {
        destination = static_cast<std::int16_t>(text.isEmpty() ? 0 : text.toInt());
        return;
    }
    std::uint8_t& timerOn = record.Tmr_On[timer - 1];
    const bool wasOn = timerOn == 1;
    messages.show(wrongNumberMessage(timer, fieldWord, wasOn), Message_Style::Plain,
                  QStringLiteral("Tessellon"));
    if (wasOn)
        timerOn = 0;
}

} // namespace

void commitOptions(const Dialog_Entries& entries, Settings_Record& record, Message_Box& messages) {
    for (int row = 0; row < 3; ++row)
        record.Tmr_On[row] = entries.Dlg_On[row];
    record.TimeSig_On_Flag = entries.Dlg_On[3];
    record.Msg_On = entries.Dlg_Msg;

    for (int row = 0; row < 3; ++row)
        commitTimeField(entries.hour[row], 23, row + 1, QStringLiteral("Hour"),
                        record.Tmr_Hour[row], record, messages);
    for (int row = 0; row < 3; ++row)
        commitTimeField(entries.minute[row], 59, row + 1, QStringLiteral("Minute"),
                        record.Tmr_Minute[row], record, messages);

    record.Wave_File = entries.file;
}
