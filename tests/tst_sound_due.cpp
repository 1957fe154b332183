// When a player's sound is next due, from the settings and the shown minute: the alarms across
// midnight, the time signal at the full hour, switched-off and impossible settings.
#include "timekeeping/sound_due.h"

#include <QTest>

namespace {

// Timer 1 at 7:30 and timer 2 at 0:05, both on; timer 3 off at 12:00; the time signal on.
Settings_Record example() {
    Settings_Record s;
    s.Tmr_On = {1, 1, 0};
    s.Tmr_Hour = {7, 0, 12};
    s.Tmr_Minute = {30, 5, 0};
    s.TimeSig_On_Flag = 1;
    return s;
}

} // namespace

class Tst_Sound_Due : public QObject {
    Q_OBJECT
private slots:
    void minutesUntilSound_data() {
        QTest::addColumn<Settings_Record>("settings");
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("until");
        QTest::addColumn<bool>("soon");
        const Settings_Record s = example();
        QTest::newRow("timer 1 at its own minute") << s << 0 << 7 << 30 << 0 << true;
        QTest::newRow("timer 1, the minute before") << s << 0 << 7 << 29 << 1 << true;
        QTest::newRow("timer 1, two minutes before") << s << 0 << 7 << 28 << 2 << false;
        QTest::newRow("timer 1, the minute after: a day less one")
            << s << 0 << 7 << 31 << 1439 << false;
        QTest::newRow("timer 2 at 0:05 seen from 23:59, over midnight")
            << s << 1 << 23 << 59 << 6 << false;
        QTest::newRow("timer 2 at 0:05 seen from 0:04") << s << 1 << 0 << 4 << 1 << true;
        QTest::newRow("timer 3 switched off") << s << 2 << 11 << 59 << -1 << false;
        QTest::newRow("time signal at the full hour") << s << 3 << 9 << 0 << 0 << true;
        QTest::newRow("time signal at 9:59") << s << 3 << 9 << 59 << 1 << true;
        QTest::newRow("time signal at 9:01: the next hour") << s << 3 << 9 << 1 << 59 << false;
        QTest::newRow("time signal at 23:59, over midnight") << s << 3 << 23 << 59 << 1 << true;
        Settings_Record quiet = s;
        quiet.TimeSig_On_Flag = 0;
        QTest::newRow("time signal switched off") << quiet << 3 << 9 << 59 << -1 << false;
        Settings_Record odd = s;
        odd.Tmr_On[2] = 2; // a switch counts as on only when it holds 1
        QTest::newRow("a switch that holds 2 is off") << odd << 2 << 11 << 59 << -1 << false;
        Settings_Record impossible = s;
        impossible.Tmr_Hour[0] = 24;
        QTest::newRow("an alarm at 24:30 never sounds")
            << impossible << 0 << 0 << 29 << -1 << false;
        impossible.Tmr_Hour[0] = 7;
        impossible.Tmr_Minute[0] = -1;
        QTest::newRow("an alarm at minute -1 never sounds")
            << impossible << 0 << 6 << 59 << -1 << false;
    }
    void minutesUntilSound() {
        QFETCH(Settings_Record, settings);
        QFETCH(int, player);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, until);
        QFETCH(bool, soon);
        QCOMPARE(::minutesUntilSound(settings, player, hour, minute), until);
        QCOMPARE(soundDueSoon(settings, player, hour, minute), soon);
    }
};

QTEST_GUILESS_MAIN(Tst_Sound_Due)
#include "tst_sound_due.moc"
