/*
 * Runs commitOptions on dialog entries, a settings record and a fake message box, then compares
 * the record and the shown messages with what OK in the dialog must leave behind. Each test starts
 * from validEntries and oldRecord and changes just the fields it is about, so an old number left
 * in the record means a refused field and a new one means a write. The first two tests are table
 * driven, each _data slot feeding the slot of the same name. The last one looks at the record
 * while a message is still open, because the order of the writes matters too.
 */
#include "fakes/fake_message_box.h"
#include "options_dialog/commit.h"

#include <QTest>

namespace {

// The long texts add a second sentence saying that the timer will not work. They are expected
// where the timer is still on when its field is refused, the short ones where it is off by then.
const QString long_h1 =
    QStringLiteral("Timer(1):Hourに入力された数字が間違っています。タイマー機能が働きません。");
const QString short_h1 = QStringLiteral("Timer(1):Hourに入力された数字が間違っています。");
const QString long_h2 =
    QStringLiteral("Timer(2):Hourに入力された数字が間違っています。タイマー機能が働きません。");
const QString long_h3 =
    QStringLiteral("Timer(3):Hourに入力された数字が間違っています。タイマー機能が働きません。");
const QString short_m1 = QStringLiteral("Timer(1):Minuteに入力された数字が間違っています。");
const QString short_m2 = QStringLiteral("Timer(2):Minuteに入力された数字が間違っています。");
const QString short_m3 = QStringLiteral("Timer(3):Minuteに入力された数字が間違っています。");
const QString long_m1 =
    QStringLiteral("Timer(1):Minuteに入力された数字が間違っています。タイマー機能が働きません。");

// A record whose every field differs from what the dialog entries below hold, so a test sees
// which fields were written.
Settings_Record oldRecord() {
    Settings_Record r;
    r.Tmr_On = {0, 0, 0};
    r.TimeSig_On_Flag = 0;
    r.Msg_On = {0, 0, 0, 0};
    r.Tmr_Hour = {5, 6, 7};
    r.Tmr_Minute = {15, 16, 17};
    r.Wave_File = {QStringLiteral("/old/1.wav"), QStringLiteral("/old/2.wav"),
                   QStringLiteral("/old/3.wav"), QStringLiteral("/old/4.wav")};
    return r;
}

// The switches Dlg_On and Dlg_Msg keep their defaults here, so a test that needs a timer on has to
// set it itself.
Dialog_Entries validEntries() {
    Dialog_Entries e;
    e.hour = {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")};
    e.minute = {QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("32")};
    e.file = {QStringLiteral("/new/1.wav"), QStringLiteral("/new/2.wav"),
              QStringLiteral("/new/3.wav"), QStringLiteral("/new/4.wav")};
    return e;
}

// Widens the record's small integer arrays to int, so they compare directly with the QList<int>
// columns of the tables.
QList<int> toList(const auto& values) {
    return QList<int>(values.begin(), values.end());
}

} // namespace

class Tst_Commit : public QObject {
    Q_OBJECT
private slots:
    // List positions 0 to 2 stand for timers 1 to 3. In the expected columns 5, 6, 7 and 15, 16,
    // 17 are the old record's hours and minutes, so they mark fields that were refused.
    void timeFieldsAreCheckedInOrder_data() {
        QTest::addColumn<QList<int>>("dialogOn");
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<QStringList>("minutes");
        QTest::addColumn<QStringList>("expectedPrompts");
        QTest::addColumn<QList<int>>("expectedOn");
        QTest::addColumn<QList<int>>("expectedHours");
        QTest::addColumn<QList<int>>("expectedMinutes");

        QTest::newRow("every field valid: all committed, no message")
            << QList<int>{1, 1, 1} << QStringList{"8", "9", "10"} << QStringList{"30", "31", "32"}
            << QStringList{} << QList<int>{1, 1, 1} << QList<int>{8, 9, 10}
            << QList<int>{30, 31, 32};
        // 7 is within the range, but the leading zero makes the text invalid. The refusal costs
        // timer 1 its switch, while its valid minute 30 is still stored.
        QTest::newRow("timer 1 on, hour 07: long message, switched off, hour kept")
            << QList<int>{1, 0, 0} << QStringList{"07", "9", "10"} << QStringList{"30", "31", "32"}
            << QStringList{long_h1} << QList<int>{0, 0, 0} << QList<int>{5, 9, 10}
            << QList<int>{30, 31, 32};
        QTest::newRow("timer 1 off, hour 07: short message, hour kept")
            << QList<int>{0, 1, 1} << QStringList{"07", "9", "10"} << QStringList{"30", "31", "32"}
            << QStringList{short_h1} << QList<int>{0, 1, 1} << QList<int>{5, 9, 10}
            << QList<int>{30, 31, 32};
        // Hour 25 is refused while timer 2 is on, which gives the long text and sets the switch to
        // 0. Minute 61 then finds the timer off and gets the short text.
        QTest::newRow("timer 2 on, hour 25 and minute 61: long hour, then short minute")
            << QList<int>{0, 1, 0} << QStringList{"8", "25", "10"} << QStringList{"30", "61", "32"}
            << QStringList{long_h2, short_m2} << QList<int>{0, 0, 0} << QList<int>{8, 6, 10}
            << QList<int>{30, 16, 32};
        // All hours are checked before the first minute. By the time the minutes come, the three
        // hour errors have switched every timer off, so no minute can give a long text.
        QTest::newRow("all on, all six wrong: long hours 1 to 3, then short minutes 1 to 3")
            << QList<int>{1, 1, 1} << QStringList{"24", "-1", "x"} << QStringList{"60", "100", " 5"}
            << QStringList{long_h1, long_h2, long_h3, short_m1, short_m2, short_m3}
            << QList<int>{0, 0, 0} << QList<int>{5, 6, 7} << QList<int>{15, 16, 17};
        // The long text depends on the switch, not on the hour field: here the minute is the first
        // error of a timer that is on.
        QTest::newRow("timer 1 on, only minute wrong: long minute message")
            << QList<int>{1, 0, 0} << QStringList{"8", "9", "10"} << QStringList{"60", "31", "32"}
            << QStringList{long_m1} << QList<int>{0, 0, 0} << QList<int>{8, 9, 10}
            << QList<int>{15, 31, 32};
        // An empty field counts as 0 and is written, so the old hour 7 is replaced.
        QTest::newRow("timer 3 on, empty hour: 0 without a message, stays on")
            << QList<int>{0, 0, 1} << QStringList{"8", "9", ""} << QStringList{"30", "31", "32"}
            << QStringList{} << QList<int>{0, 0, 1} << QList<int>{8, 9, 0}
            << QList<int>{30, 31, 32};
        // Only the value 1 counts as on. With 2 the error neither gives the long text nor resets
        // the byte to 0.
        QTest::newRow("a switch byte of 2 is not on: short message, byte kept")
            << QList<int>{2, 0, 0} << QStringList{"07", "9", "10"} << QStringList{"30", "31", "32"}
            << QStringList{short_h1} << QList<int>{2, 0, 0} << QList<int>{5, 9, 10}
            << QList<int>{30, 31, 32};
    }
    void timeFieldsAreCheckedInOrder() {
        QFETCH(QList<int>, dialogOn);
        QFETCH(QStringList, hours);
        QFETCH(QStringList, minutes);
        QFETCH(QStringList, expectedPrompts);
        QFETCH(QList<int>, expectedOn);
        QFETCH(QList<int>, expectedHours);
        QFETCH(QList<int>, expectedMinutes);

        Dialog_Entries entries = validEntries();
        // Dlg_On has a fourth entry, the time signal's switch, which this loop leaves at its
        // default.
        for (int i = 0; i < 3; ++i) {
            entries.Dlg_On[i] = static_cast<std::uint8_t>(dialogOn[i]);
            entries.hour[i] = hours[i];
            entries.minute[i] = minutes[i];
        }
        Settings_Record record = oldRecord();
        Fake_Message_Box messages;

        commitOptions(entries, record, messages);

        // Comparing the whole list checks the number of boxes and their order as well as their
        // texts.
        QCOMPARE(messages.prompts(), expectedPrompts);
        for (const Fake_Message_Box::Shown& box : messages.shown) {
            QCOMPARE(box.style, Message_Style::Plain);
            QCOMPARE(box.title, QStringLiteral("Tessellon"));
        }
        QCOMPARE(toList(record.Tmr_On), expectedOn);
        QCOMPARE(toList(record.Tmr_Hour), expectedHours);
        QCOMPARE(toList(record.Tmr_Minute), expectedMinutes);
        // A wrong time field never stops the rest of the commit.
        QCOMPARE(record.Wave_File, entries.file);
    }

    // Which texts are valid has its own table (tst_time_fields); here each field is checked
    // against its own range by that rule (00 would pass a check by number), and an accepted
    // text is stored as its number.
    void acceptedTexts_data() {
        // largest also selects the field under test: 23 means timer 1's hour, 59 its minute. value
        // is read only in accepted rows.
        QTest::addColumn<int>("largest");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");

        QTest::newRow("hour 0") << 23 << "0" << true << 0;
        QTest::newRow("hour 23") << 23 << "23" << true << 23;
        QTest::newRow("hour 24") << 23 << "24" << false << 0;
        QTest::newRow("hour 00") << 23 << "00" << false << 0;
        QTest::newRow("minute 59") << 59 << "59" << true << 59;
        QTest::newRow("minute 0") << 59 << "0" << true << 0;
        QTest::newRow("minute 60") << 59 << "60" << false << 0;
    }
    void acceptedTexts() {
        QFETCH(int, largest);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, value);

        Dialog_Entries entries = validEntries();
        const bool hourField = largest == 23;
        (hourField ? entries.hour[0] : entries.minute[0]) = text;
        Settings_Record record = oldRecord();
        Fake_Message_Box messages;

        commitOptions(entries, record, messages);

        const std::int16_t committed = hourField ? record.Tmr_Hour[0] : record.Tmr_Minute[0];
        // The old values are 5 for the hour and 15 for the minute. No accepted row uses them, so a
        // write that did not happen can't pass as a success.
        const std::int16_t old = hourField ? oldRecord().Tmr_Hour[0] : oldRecord().Tmr_Minute[0];
        if (accepted) {
            QVERIFY(messages.shown.isEmpty());
            QCOMPARE(committed, value);
        } else {
            // The short text is right because timer 1 was never switched on in these entries.
            QCOMPARE(messages.prompts(), QStringList{hourField ? short_h1 : short_m1});
            QCOMPARE(committed, old);
        }
    }

    void storedOutOfRangeHourIsReportedLikeATypedOne() {
        Settings_Record record = oldRecord();
        record.Tmr_On[0] = 1;
        record.Tmr_Hour[0] = 24;
        // The dialog fills the field with the stored number.
        Dialog_Entries entries = validEntries();
        entries.Dlg_On[0] = record.Tmr_On[0];
        entries.hour[0] = QString::number(record.Tmr_Hour[0]);
        Fake_Message_Box messages;

        commitOptions(entries, record, messages);

        QCOMPARE(messages.prompts(), QStringList{long_h1});
        QCOMPARE(record.Tmr_On[0], 0);
        // The refused number stays in the record as it was, neither clamped to 23 nor set to 0.
        QCOMPARE(record.Tmr_Hour[0], 24);
    }

    void switchesAndFilesAreCopied() {
        Dialog_Entries entries = validEntries();
        // Entries 0 to 2 go to Tmr_On and entry 3 to TimeSig_On_Flag, so the expected result is 0,
        // 1, 0 and a flag of 1.
        entries.Dlg_On = {0, 1, 0, 1};
        entries.Dlg_Msg = {1, 0, 1, 1};
        entries.file = {QStringLiteral("C:/Sounds/a b.WAV"), QString(),
                        QStringLiteral("not even a path"), QString()};
        Settings_Record record = oldRecord();
        // Each switch starts as the opposite of its entry, so one that is not copied fails the
        // comparison.
        record.Tmr_On = {1, 0, 1};
        record.Msg_On = {0, 1, 0, 0};
        Fake_Message_Box messages;

        commitOptions(entries, record, messages);

        QCOMPARE(toList(record.Tmr_On), (QList<int>{0, 1, 0}));
        QCOMPARE(record.TimeSig_On_Flag, 1);
        QCOMPARE(toList(record.Msg_On), (QList<int>{1, 0, 1, 1}));
        QCOMPARE(record.Wave_File, entries.file);
        // An empty entry clears the stored name; the old /old/2.wav must not survive.
        QVERIFY(record.Wave_File[1].isEmpty());
        // The fields OK does not touch keep their values.
        QCOMPARE(record.Pos_Left, oldRecord().Pos_Left);
        QCOMPARE(record.Scr_Width, oldRecord().Scr_Width);
    }

    void timerIsSwitchedOffOnlyAfterItsMessageClosed() {
        Dialog_Entries entries = validEntries();
        entries.Dlg_On = {1, 0, 0, 1};
        entries.Dlg_Msg = {1, 1, 0, 0};
        entries.hour[0] = QStringLiteral("07");
        Settings_Record record = oldRecord();
        Fake_Message_Box messages;
        Settings_Record seenWhileOpen;
        // The callback copies the record at the moment the box is up. Just one box is expected, so
        // no later call overwrites the copy.
        messages.whileOpen = [&](const Fake_Message_Box::Shown&) { seenWhileOpen = record; };

        commitOptions(entries, record, messages);

        QCOMPARE(messages.prompts(), QStringList{long_h1});
        // While the box is open the switches are already committed and timer 1 is still on;
        // the file names come after the time fields.
        QCOMPARE(seenWhileOpen.Tmr_On[0], 1);
        QCOMPARE(seenWhileOpen.TimeSig_On_Flag, 1);
        QCOMPARE(toList(seenWhileOpen.Msg_On), (QList<int>{1, 1, 0, 0}));
        QCOMPARE(seenWhileOpen.Wave_File, oldRecord().Wave_File);
        QCOMPARE(record.Tmr_On[0], 0);
    }
};

// No application object is created: the messages go to the fake, so nothing here needs a window or
// an event loop.
QTEST_APPLESS_MAIN(Tst_Commit)
#include "tst_commit.moc"
