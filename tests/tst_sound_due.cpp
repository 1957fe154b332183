// When a player's sound is next due, from the settings and the shown minute: the alarms across
// midnight, the time signal at the full hour, switched-off and impossible settings.
#include "fakes/fake_world.h"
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

    // Minute by minute around timer 1 at 7:30 and the time signal at 8:00: each sound is
    // decoded the minute before it is due and given back a quarter of an hour after it sounded.
    void soundsAreHeldOnlyAroundTheirMinute_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QStringList>("timerCalls");
        QTest::addColumn<QStringList>("signalCalls");
        const QStringList none;
        const QStringList decodeTimer{"Stop", "Close", "File /sounds/one.wav", "Open"};
        const QStringList decodeSignal{"Stop", "Close", "File /sounds/signal.wav", "Open"};
        const QStringList giveBack{"Stop", "Close", "File ", "Open"};
        QTest::newRow("7:28, nothing due") << 7 << 28 << none << none;
        QTest::newRow("7:29, timer 1 decoded ahead") << 7 << 29 << decodeTimer << none;
        QTest::newRow("7:30, timer 1 sounds: still held") << 7 << 30 << none << none;
        QTest::newRow("7:44, may still play") << 7 << 44 << none << none;
        QTest::newRow("7:45, timer 1 given back") << 7 << 45 << giveBack << none;
        QTest::newRow("7:59, the time signal decoded ahead") << 7 << 59 << none << decodeSignal;
        QTest::newRow("8:00, the signal sounds") << 8 << 0 << none << none;
        QTest::newRow("8:15, the signal given back") << 8 << 15 << none << giveBack;
        QTest::newRow("9:59, the signal again") << 9 << 59 << none << decodeSignal;
    }
    void soundsAreHeldOnlyAroundTheirMinute() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QStringList, timerCalls);
        QFETCH(QStringList, signalCalls);
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = example();
        m.settings.Tmr_On = {1, 0, 0};
        m.settings.Wave_File = {"/sounds/one.wav", "", "", "/sounds/signal.wav"};
        // The minutes before, one by one from 7:27, as the ticks see them.
        for (int t = 7 * 60 + 27; t < hour * 60 + minute; ++t)
            holdSoundsDue(m, t / 60, t % 60);
        for (Fake_Sound_Player& player : world.players)
            player.calls.clear();

        holdSoundsDue(m, hour, minute);
        QCOMPARE(world.players[0].calls, timerCalls);
        QCOMPARE(world.players[3].calls, signalCalls);
        QCOMPARE(world.players[1].calls, QStringList());
    }

    // The options dialog: every sound decoded while it is open; once it closed, only the sounds
    // due soon are held, each with the file the settings name now.
    void theDialogHoldsEverySoundUntilItCloses() {
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = example();
        m.settings.Wave_File = {"/sounds/one.wav", "/sounds/two.wav", "", "/sounds/signal.wav"};
        holdAllSounds(m);
        QCOMPARE(m.Sound_Held, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
        QCOMPARE(world.players[1].calls,
                 QStringList({"Stop", "Close", "File /sounds/two.wav", "Open"}));
        for (Fake_Sound_Player& player : world.players)
            player.calls.clear();

        // At 0:04 timer 2 (0:05) is due and the signal sounded four minutes ago.
        m.settings.Wave_File[1] = QStringLiteral("/sounds/new.wav");
        holdSoundsDueAfresh(m, 0, 4);
        QCOMPARE(m.Sound_Held, (std::array<std::uint8_t, 4>{0, 1, 0, 1}));
        QCOMPARE(world.players[1].calls,
                 QStringList({"Stop", "Close", "File /sounds/new.wav", "Open"}));
        QCOMPARE(world.players[3].calls,
                 QStringList({"Stop", "Close", "File /sounds/signal.wav", "Open"}));
        for (const int released : {0, 2})
            QCOMPARE(world.players[released].calls,
                     QStringList({"Stop", "Close", "File ", "Open"}));
    }
};

QTEST_GUILESS_MAIN(Tst_Sound_Due)
#include "tst_sound_due.moc"
