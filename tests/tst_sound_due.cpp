// When a player's sound is next due, from the settings and the shown minute: the alarms across
// midnight, the time signal at the full hour, switched-off and impossible settings.
#include "fakes/fake_world.h"
#include "recording_clock_face.h"
#include "timekeeping/announcements.h"
#include "timekeeping/clock_tick.h"
#include "timekeeping/sound_due.h"

#include <QTest>
#include <algorithm>
#include <vector>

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

    // Minute by minute around timer 1 at 7:30 and the time signal at 8:00, as the ticks see
    // them: each sound is decoded the minute before it is due and given back at the first tick
    // after it played; a long one is kept while it plays (the signal's ends within its minute).
    void soundsAreHeldOnlyAroundTheirMinute_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("timerEndsBefore"); // the tick whose minute its sound ended in
        QTest::addColumn<QStringList>("timerCalls");
        QTest::addColumn<QStringList>("signalCalls");
        const QStringList none;
        const QStringList decodeTimer{"Stop", "Close", "File /sounds/one.wav", "Open"};
        const QStringList decodeSignal{"Stop", "Close", "File /sounds/signal.wav", "Open"};
        const QStringList giveBack{"Stop", "Close", "File ", "Open"};
        const int shortSound = 7 * 60 + 31;
        const int longSound = 7 * 60 + 33; // plays past the ticks at 7:31 and 7:32
        QTest::newRow("7:28, nothing due") << 7 << 28 << shortSound << none << none;
        QTest::newRow("7:29, timer 1 decoded ahead")
            << 7 << 29 << shortSound << decodeTimer << none;
        QTest::newRow("7:30, timer 1 sounds: still held") << 7 << 30 << shortSound << none << none;
        QTest::newRow("7:31, a short sound has ended: given back")
            << 7 << 31 << shortSound << giveBack << none;
        QTest::newRow("7:31, a long sound still plays: kept")
            << 7 << 31 << longSound << none << none;
        QTest::newRow("7:32, the long sound still plays: kept")
            << 7 << 32 << longSound << none << none;
        QTest::newRow("7:33, the long sound has ended: given back")
            << 7 << 33 << longSound << giveBack << none;
        QTest::newRow("7:34, nothing left to give back") << 7 << 34 << longSound << none << none;
        QTest::newRow("7:59, the time signal decoded ahead")
            << 7 << 59 << shortSound << none << decodeSignal;
        QTest::newRow("8:00, the signal sounds") << 8 << 0 << shortSound << none << none;
        QTest::newRow("8:01, the signal given back") << 8 << 1 << shortSound << none << giveBack;
        QTest::newRow("9:59, the signal again") << 9 << 59 << shortSound << none << decodeSignal;
    }
    void soundsAreHeldOnlyAroundTheirMinute() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, timerEndsBefore);
        QFETCH(QStringList, timerCalls);
        QFETCH(QStringList, signalCalls);
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = example();
        m.settings.Tmr_On = {1, 0, 0};
        m.settings.Wave_File = {"/sounds/one.wav", "", "", "/sounds/signal.wav"};
        // From 7:27 on, each minute: what its announcement plays and what ended before its tick,
        // then the tick's holding; only the last tick's calls count.
        const int last = hour * 60 + minute;
        for (int t = 7 * 60 + 27; t <= last; ++t) {
            if (t == 7 * 60 + 30)
                playSequence(world.players[0], m.settings.Wave_File[0]);
            if (t == 8 * 60)
                playSequence(world.players[3], m.settings.Wave_File[3]);
            if (t == timerEndsBefore)
                world.players[0].sounding = false;
            if (t == 8 * 60 + 1)
                world.players[3].sounding = false;
            if (t == last) {
                for (Fake_Sound_Player& player : world.players)
                    player.calls.clear();
            }
            holdSoundsDue(m, t / 60, t % 60);
        }
        QCOMPARE(world.players[0].calls, timerCalls);
        QCOMPARE(world.players[3].calls, signalCalls);
        QCOMPARE(world.players[1].calls, QStringList());
    }

    // An announcement the ticks did not see coming (a clock set onto the alarm's minute) plays
    // on past its own tick, and its sound is given back once it has ended.
    void anUnforeseenAnnouncementPlaysOn() {
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = example();
        m.settings.Wave_File = {"/sounds/one.wav", "", "", ""};
        holdSoundsDue(m, 5, 0);
        playSequence(world.players[0], m.settings.Wave_File[0]);
        world.players[0].calls.clear();

        holdSoundsDue(m, 7, 30);
        QCOMPARE(world.players[0].calls, QStringList());
        QVERIFY(world.players[0].playing());
        world.players[0].sounding = false;
        holdSoundsDue(m, 7, 31);
        QCOMPARE(world.players[0].calls, QStringList({"Stop", "Close", "File ", "Open"}));
    }

    // The options dialog: every sound decoded while it is open, across the ticks too; once it
    // closed, only the sounds due soon are held, each with the file the settings name now.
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

        // The ticks while it is open give nothing back: a test button plays at once at any time.
        for (int minute : {2, 3}) {
            holdSoundsDue(m, 0, minute);
            for (const Fake_Sound_Player& player : world.players)
                QCOMPARE(player.calls, QStringList());
        }

        // At 0:04 timer 2 (0:05) is due; the signal sounded four minutes ago and has ended.
        m.settings.Wave_File[1] = QStringLiteral("/sounds/new.wav");
        holdSoundsDueAfresh(m, 0, 4);
        QCOMPARE(m.Sound_Held, (std::array<std::uint8_t, 4>{0, 1, 0, 0}));
        QCOMPARE(world.players[1].calls,
                 QStringList({"Stop", "Close", "File /sounds/new.wav", "Open"}));
        for (const int released : {0, 2, 3})
            QCOMPARE(world.players[released].calls,
                     QStringList({"Stop", "Close", "File ", "Open"}));
    }

    // A test sound still playing when the dialog closes plays to its end (a reopen would cut
    // it); the first tick after it ended settles its player with the file the settings name
    // now: given back, or decoded afresh when due by then.
    void aTestSoundPlaysOnAfterTheDialogCloses_data() {
        QTest::addColumn<int>("endsBefore"); // the minute of the first tick after its end
        QTest::addColumn<QStringList>("settled");
        QTest::newRow("ended by 0:03, timer 2 not due: given back")
            << 3 << QStringList({"Stop", "Close", "File ", "Open"});
        QTest::newRow("ended by 0:04, timer 2 due at 0:05: the new file decoded")
            << 4 << QStringList({"Stop", "Close", "File /sounds/new.wav", "Open"});
    }
    void aTestSoundPlaysOnAfterTheDialogCloses() {
        QFETCH(int, endsBefore);
        QFETCH(QStringList, settled);
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = example();
        m.settings.Wave_File = {"", "/sounds/two.wav", "", ""};
        holdAllSounds(m);
        world.players[1].command(Sound_Player::Command::Sound);      // its test button
        m.settings.Wave_File[1] = QStringLiteral("/sounds/new.wav"); // OK with another file
        world.players[1].calls.clear();

        holdSoundsDueAfresh(m, 0, 2);
        for (int minute = 3; minute < endsBefore; ++minute)
            holdSoundsDue(m, 0, minute);
        QCOMPARE(world.players[1].calls, QStringList());
        QVERIFY(world.players[1].playing());

        world.players[1].sounding = false;
        holdSoundsDue(m, 0, endsBefore);
        QCOMPARE(world.players[1].calls, settled);
    }

    void lastQuietMinute_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("holding"); // "", "timer 1" or "dialog"
        QTest::addColumn<int>("last");
        // The example: timer 1 at 7:30, timer 2 at 0:05, the time signal on.
        QTest::newRow("7:10: up to 7:28, before timer 1's decoding") << 7 << 10 << "" << 28;
        QTest::newRow("7:28: none, 7:29 decodes") << 7 << 28 << "" << 28;
        QTest::newRow("7:30 with nothing held: timer 1 is next a day later, the signal at 8:00")
            << 7 << 30 << "" << 58;
        QTest::newRow("8:00 with nothing held: the signal is next at 9:00") << 8 << 0 << "" << 58;
        QTest::newRow("23:50: timer 2 at 0:05 lies past the hour") << 23 << 50 << "" << 58;
        QTest::newRow("a sound held") << 9 << 10 << "timer 1" << 10;
        QTest::newRow("the options dialog holds them all") << 9 << 10 << "dialog" << 10;
        QTest::newRow("no time shown yet") << 255 << 255 << "" << 255;
    }
    void lastQuietMinute() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, holding);
        QFETCH(int, last);
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = example();
        if (holding == QLatin1String("timer 1"))
            m.Sound_Held[0] = 1;
        if (holding == QLatin1String("dialog"))
            m.Opt_Holds_Sounds = 1;
        QCOMPARE(::lastQuietMinute(m, hour, minute), last);
    }

    // Two days of the clock's own ticks: every minute that a quiet run names needs nothing but
    // its minute digits (no player is told anything, no box shows, nothing else on the face
    // changes), and a run stops short of the hour's end only before a minute that needs more.
    void quietMinutesNeedOnlyTheirDigits_data() {
        QTest::addColumn<Settings_Record>("settings");
        QTest::addColumn<int>("soundMinutes"); // how long each sound plays
        QTest::newRow("nothing switched on") << Settings_Record{} << 1;
        QTest::newRow("two timers and the time signal") << example() << 1;
        QTest::newRow("two timers and the time signal, sounds of three minutes") << example() << 3;
        Settings_Record edges;
        edges.Tmr_On = {1, 1, 1};
        edges.Tmr_Hour = {6, 7, 7};
        edges.Tmr_Minute = {59, 0, 1};
        edges.Msg_On = {1, 0, 1, 0};
        QTest::newRow("timers around a full hour, with boxes") << edges << 1;
        Settings_Record impossible = example();
        impossible.Tmr_Hour[0] = 25;
        impossible.Tmr_On[2] = 1;
        impossible.Tmr_Minute[2] = 60;
        QTest::newRow("timers at times no clock shows") << impossible << 2;
    }
    void quietMinutesNeedOnlyTheirDigits() {
        QFETCH(Settings_Record, settings);
        QFETCH(int, soundMinutes);
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = settings;
        m.settings.Wave_File = {"/sounds/1.wav", "/sounds/2.wav", "/sounds/3.wav",
                                "/sounds/signal.wav"};
        Recording_Clock_Face face;
        constexpr int minutes = 2 * 24 * 60;
        std::vector<bool> needsMore(minutes), holdsNothing(minutes);
        std::vector<int> lastQuiet(minutes);
        std::array<int, 4> soundEnds{-1, -1, -1, -1};
        for (int t = 0; t < minutes; ++t) {
            const int day = t / (24 * 60);
            world.time.set(t / 60 % 24, t % 60, 3, 9 + day, 2 + day);
            for (int p = 0; p < 4; ++p) {
                if (t == soundEnds[p])
                    world.players[p].sounding = false;
                world.players[p].calls.clear();
            }
            face.calls.clear();
            const qsizetype boxes = world.messages.shown.size();

            clockTick(m, face);
            holdSoundsDue(m, m.Now_Hour, m.Now_Minute);

            bool told = false;
            for (int p = 0; p < 4; ++p) {
                told = told || !world.players[p].calls.isEmpty();
                if (world.players[p].calls.contains(QStringLiteral("Sound")))
                    soundEnds[p] = t + soundMinutes;
            }
            const bool faceBeyondMinute =
                std::any_of(face.calls.begin(), face.calls.end(), [](const QString& call) {
                    return !call.startsWith(QLatin1String("Time_Base3 ")) &&
                           !call.startsWith(QLatin1String("Time_Base4 "));
                });
            needsMore[t] = told || faceBeyondMinute || world.messages.shown.size() != boxes;
            holdsNothing[t] = m.Sound_Held == std::array<std::uint8_t, 4>{};
            lastQuiet[t] = ::lastQuietMinute(m, m.Now_Hour, m.Now_Minute);
        }
        for (int t = 0; t < minutes; ++t) {
            const int minute = t % 60;
            const QByteArray at = QTime(t / 60 % 24, minute).toString("H:mm").toLatin1();
            QVERIFY2(lastQuiet[t] >= minute && lastQuiet[t] <= 59, at);
            for (int quiet = minute + 1; quiet <= lastQuiet[t]; ++quiet)
                QVERIFY2(!needsMore[t + quiet - minute], at + " names a minute that needs more");
            const int after = t + lastQuiet[t] - minute + 1;
            if (lastQuiet[t] < 59 && holdsNothing[t] && after < minutes)
                QVERIFY2(needsMore[after], at + "'s quiet run stops short");
        }
    }
};

QTEST_GUILESS_MAIN(Tst_Sound_Due)
#include "tst_sound_due.moc"
