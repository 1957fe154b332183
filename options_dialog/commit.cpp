#include "options_dialog/commit.h"

#include "options_dialog/time_text.h"
#include "platform/message_box.h"

#include <QCoreApplication>

namespace {

enum class Time_Field { Hour, Minute };

// The short message says the number is wrong; the long one adds that the timer will not work.
QString wrongNumberMessage(int timer, Time_Field field, bool timerOn) {
    const char* text = nullptr;
    if (field == Time_Field::Hour)
        text =
            timerOn
                ? QT_TRANSLATE_NOOP(
                      "commit",
                      "Timer(%1):Hourに入力された数字が間違っています。タイマー機能が働きません。")
                : QT_TRANSLATE_NOOP("commit", "Timer(%1):Hourに入力された数字が間違っています。");
    else
        text = timerOn ? QT_TRANSLATE_NOOP(
                             "commit",
                             "Timer(%1):"
                             "Minuteに入力された数字が間違っています。タイマー機能が働きません。")
                       : QT_TRANSLATE_NOOP("commit",
                                           "Timer(%1):Minuteに入力された数字が間違っています。");
    return QCoreApplication::translate("commit", text).arg(timer);
}

// One time field of timer `timer` (1 to 3). The switch is read from the record at this moment:
// an earlier field of the same timer may already have turned it off.
void commitTimeField(const QString& text, int largest, int timer, Time_Field field,
                     std::int16_t& destination, Settings_Record& record, Message_Box& messages) {
    if (isValidTimeText(text, largest)) {
        destination = static_cast<std::int16_t>(text.isEmpty() ? 0 : text.toInt());
        return;
    }
    std::uint8_t& timerOn = record.Tmr_On[timer - 1];
    const bool wasOn = timerOn == 1;
    messages.show(wrongNumberMessage(timer, field, wasOn), Message_Style::Plain,
                  QCoreApplication::translate("commit", "Tessellon"));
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
        commitTimeField(entries.hour[row], 23, row + 1, Time_Field::Hour, record.Tmr_Hour[row],
                        record, messages);
    for (int row = 0; row < 3; ++row)
        commitTimeField(entries.minute[row], 59, row + 1, Time_Field::Minute,
                        record.Tmr_Minute[row], record, messages);

    record.Wave_File = entries.file;
}
