/*
 * Checks how alarms and the hourly time signal are announced: which player sounds, what the face
 * is told and which message box opens, and in what order. The first tests call single steps with
 * the program state set by hand; the later ones set the fake time and run whole clock ticks. The
 * fakes log their calls, and the whileOpen hook runs while a box is open, so a test can copy the
 * state at that moment or run further ticks inside the waiting one. Ticks depend on the ones
 * before them, so the order of time changes and ticks matters.
 */
#include "fakes/fake_world.h"
#include "recording_clock_face.h"
#include "timekeeping/announcements.h"
#include "timekeeping/clock_tick.h"

#include <QTest>

namespace {

// The full log one announcement leaves on its player, in order. An empty file still leaves its
// "File " entry.
QStringList playCalls(const QString& file) {
    return {"Stop", "Close", "File " + file, "Open", "Sound"};
}

// Timers count from 1, the record's arrays from 0. Only timers 1 to 3 fit here: entry 3 of Msg_On
// and Wave_File belongs to the time signal. The timer is always switched on; a test that wants it
// off must overwrite Tmr_On afterwards.
void setTimer(Settings_Record& s, int n, int hour, int minute, std::uint8_t message = 1) {
    s.Tmr_On[n - 1] = 1;
    s.Tmr_Hour[n - 1] = static_cast<std::int16_t>(hour);
    s.Tmr_Minute[n - 1] = static_cast<std::int16_t>(minute);
    s.Msg_On[n - 1] = message;
    s.Wave_File[n - 1] = QStringLiteral("/sounds/timer%1.wav").arg(n);
}

// The signal has an on flag of its own but shares the message and file arrays with the timers, as
// their fourth entry.
void setTimeSignal(Settings_Record& s, std::uint8_t message = 1) {
    s.TimeSig_On_Flag = 1;
    s.Msg_On[3] = message;
    s.Wave_File[3] = QStringLiteral("/sounds/signal.wav");
}

// Every announcement box is an information box with the program's title.
void verifyBoxes(const Fake_Message_Box& messages) {
    // Passes when no box was shown, so callers compare the prompts as well.
    for (const Fake_Message_Box::Shown& box : messages.shown) {
        QCOMPARE(box.style, Message_Style::Information);
        QCOMPARE(box.title, QStringLiteral("Tessellon"));
    }
}

// Counts the log entries that are exactly "Sound", that is, how often the player was told to play.
int sounds(const Fake_Sound_Player& player) {
    return player.calls.count(QStringLiteral("Sound"));
}

} // namespace

// The class has no fields: tests that need a world, a state or a face build their own, so nothing
// carries over between data rows.
class Tst_Announcements : public QObject {
    Q_OBJECT
private slots:
    void playSequence_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("a file") << "/sounds/時報.wav";
        QTest::newRow("no file: the player is still reopened and told to sound") << "";
    }
    // The slot has the name of the function under test, so the call needs the leading :: to reach
    // the function and not the slot itself. The same holds for alarmStep and timeSignalStep.
    void playSequence() {
        QFETCH(QString, file);
        Fake_Sound_Player player;
        ::playSequence(player, file);
        QCOMPARE(player.calls, playCalls(file));
        QCOMPARE(player.fileName, file);
    }

    // The prompts are built here, while the rows are made, so the test itself only compares two
    // strings. Minutes 9 and 10 mark the edge of the padding.
    void prompts_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("expected");
        QTest::newRow("time signal at 15:00") << timeSignalPrompt(15) << "Timer signal: 15時00分";
        QTest::newRow("time signal at midnight") << timeSignalPrompt(0) << "Timer signal: 0時00分";
        QTest::newRow("timer 2 at 7:05 pads the minute")
            << alarmPrompt(2, 7, 5) << "Timer(2): 7時05分";
        QTest::newRow("timer 1 at 7:30") << alarmPrompt(1, 7, 30) << "Timer(1): 7時30分";
        QTest::newRow("timer 3 at 9:00 does not pad the hour")
            << alarmPrompt(3, 9, 0) << "Timer(3): 9時00分";
        QTest::newRow("minute 9 is padded") << alarmPrompt(1, 0, 9) << "Timer(1): 0時09分";
        QTest::newRow("minute 10 is not") << alarmPrompt(1, 23, 10) << "Timer(1): 23時10分";
    }
    void prompts() {
        QFETCH(QString, prompt);
        QFETCH(QString, expected);
        QCOMPARE(prompt, expected);
    }

    // An empty prompt means that no box may open. It is separate from the sounds column because an
    // alarm can sound without a box.
    void alarmStep_data() {
        QTest::addColumn<int>("timer");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("message");
        QTest::addColumn<QList<int>>("at");  // the timer's hour and minute
        QTest::addColumn<QList<int>>("now"); // the hour and minute the tick read
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<QString>("prompt");
        const QList<int> t705{7, 5};
        const QList<int> t730{7, 30};
        QTest::newRow("timer 2 at its time sounds and shows its box")
            << 2 << 1 << 1 << t705 << t705 << true << "Timer(2): 7時05分";
        QTest::newRow("timer 1 at its time")
            << 1 << 1 << 1 << t730 << t730 << true << "Timer(1): 7時30分";
        QTest::newRow("timer 3 at midnight")
            << 3 << 1 << 1 << QList<int>{0, 0} << QList<int>{0, 0} << true << "Timer(3): 0時00分";
        QTest::newRow("message off: the sound plays, no box")
            << 1 << 1 << 0 << t730 << t730 << true << "";
        // Switches count as on only at exactly 1: a message switch of 2 keeps the sound but drops
        // the box, and a timer switch of 2 silences the timer altogether.
        QTest::newRow("message switch 2 is off") << 3 << 1 << 2 << t730 << t730 << true << "";
        QTest::newRow("timer switch 2 is off") << 2 << 2 << 1 << t705 << t705 << false << "";
        QTest::newRow("timer switched off") << 3 << 0 << 1 << t705 << t705 << false << "";
        QTest::newRow("another hour") << 1 << 1 << 1 << t730 << QList<int>{8, 30} << false << "";
        QTest::newRow("another minute") << 1 << 1 << 1 << t730 << QList<int>{7, 31} << false << "";
        // 31 is 7 + 24, so a comparison that wrapped the hour round the day would wrongly match
        // 7:05.
        QTest::newRow("an hour out of range never matches")
            << 2 << 1 << 1 << QList<int>{31, 5} << QList<int>{7, 5} << false << "";
    }
    void alarmStep() {
        QFETCH(int, timer);
        QFETCH(int, on);
        QFETCH(int, message);
        QFETCH(QList<int>, at);
        QFETCH(QList<int>, now);
        QFETCH(bool, sounds);
        QFETCH(QString, prompt);
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimer(m.settings, timer, at[0], at[1], static_cast<std::uint8_t>(message));
        // Must follow setTimer, which switches the timer on, so that the rows with 0 and 2 take
        // effect.
        m.settings.Tmr_On[timer - 1] = static_cast<std::uint8_t>(on);
        // The step gets its time from these fields; no tick runs here to fill them from the fake
        // clock.
        m.Now_Hour = static_cast<std::int16_t>(now[0]);
        m.Now_Minute = static_cast<std::int16_t>(now[1]);
        QStringList soundAndFocusAtBox;
        // Copies both logs when the box opens. Comparing only the final logs could not tell
        // whether the sound and the focus came before the box or after it.
        world.messages.whileOpen = [&](const Fake_Message_Box::Shown&) {
            soundAndFocusAtBox = world.players[timer - 1].calls + face.calls;
        };

        ::alarmStep(m, face, timer);

        const QString file = m.settings.Wave_File[timer - 1];
        // All four players are checked, so an alarm that used another timer's player would fail.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(world.players[i].calls,
                     sounds && i == timer - 1 ? playCalls(file) : QStringList());
        // The focus is taken whenever the alarm sounds, even with the message off.
        QCOMPARE(face.calls, sounds ? QStringList{"focus"} : QStringList());
        QCOMPARE(world.messages.prompts(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
        // Without a box the hook never ran and the copy is empty, so there is nothing to compare.
        if (!prompt.isEmpty())
            QCOMPARE(soundAndFocusAtBox, playCalls(file) + QStringList{"focus"});
        verifyBoxes(world.messages);
    }

    // Has no minute column: the signal always speaks of minute 00, and the step is called directly
    // with just the hour set.
    void timeSignalStep_data() {
        QTest::addColumn<int>("armed");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("hour");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("armed and on: sound, 00 on the face, box")
            << 1 << 1 << 1 << "/sounds/signal.wav" << 15 << true << "Timer signal: 15時00分";
        QTest::newRow("at midnight")
            << 1 << 1 << 1 << "/sounds/signal.wav" << 0 << true << "Timer signal: 0時00分";
        QTest::newRow("an empty file still shows the box")
            << 1 << 1 << 1 << "" << 8 << true << "Timer signal: 8時00分";
        QTest::newRow("message off: sound without a box")
            << 1 << 1 << 0 << "/sounds/signal.wav" << 15 << true << "";
        QTest::newRow("message switch 2 is off")
            << 1 << 1 << 2 << "/sounds/signal.wav" << 15 << true << "";
        // With everything else switched on, this row shows that Signal_Armed alone can hold the
        // signal back.
        QTest::newRow("not armed before a minute was shown")
            << 0 << 1 << 1 << "/sounds/signal.wav" << 15 << false << "";
        QTest::newRow("switch 2 is off")
            << 1 << 2 << 1 << "/sounds/signal.wav" << 15 << false << "";
        QTest::newRow("switched off") << 1 << 0 << 1 << "/sounds/signal.wav" << 15 << false << "";
    }
    void timeSignalStep() {
        QFETCH(int, armed);
        QFETCH(int, on);
        QFETCH(int, message);
        QFETCH(QString, file);
        QFETCH(int, hour);
        QFETCH(bool, sounds);
        QFETCH(QString, prompt);
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        m.Signal_Armed = static_cast<std::uint8_t>(armed);
        m.settings.TimeSig_On_Flag = static_cast<std::uint8_t>(on);
        m.settings.Msg_On[3] = static_cast<std::uint8_t>(message);
        m.settings.Wave_File[3] = file;
        m.Now_Hour = static_cast<std::int16_t>(hour);
        QStringList soundAndFaceAtBox;
        world.messages.whileOpen = [&](const Fake_Message_Box::Shown&) {
            soundAndFaceAtBox = world.players[3].calls + face.calls;
        };
        // The signal sets both minute digits to 0 before it takes the focus; the hour digits are
        // left alone.
        const QStringList faceCalls{"Time_Base3 Time_Count_0", "Time_Base4 Time_Count_0", "focus"};

        // Asked before the step runs, the answer must agree with whether the step then makes an
        // announcement.
        QCOMPARE(timeSignalDue(m), sounds);
        ::timeSignalStep(m, face);

        for (int i = 0; i < 4; ++i)
            QCOMPARE(world.players[i].calls, sounds && i == 3 ? playCalls(file) : QStringList());
        QCOMPARE(face.calls, sounds ? faceCalls : QStringList());
        QCOMPARE(world.messages.prompts(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
        if (!prompt.isEmpty())
            QCOMPARE(soundAndFaceAtBox, playCalls(file) + faceCalls);
        verifyBoxes(world.messages);
    }

    // The first tick has no earlier minute to compare with, so the current one counts as new and
    // its alarm is due.
    void alarmAtTheStartUpMinuteSoundsOnTheFirstTick() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimer(m.settings, 3, 6, 45);
        QString faceAtBox;
        world.messages.whileOpen = [&](const Fake_Message_Box::Shown&) { faceAtBox = face.time(); };
        world.time.set(6, 45, 3, 2, 5);

        clockTick(m, face);

        QCOMPARE(world.messages.prompts(), QStringList{"Timer(3): 6時45分"});
        QCOMPARE(world.players[2].calls, playCalls("/sounds/timer3.wav"));
        // The face already shows the alarm's minute when the box opens. The blank first digit
        // reads as a space.
        QCOMPARE(faceAtBox, QStringLiteral(" 6:45"));
        verifyBoxes(world.messages);
    }

    void alarmAtTheShownMinuteWaitsForTheNextDay() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        world.time.set(7, 29, 3, 2, 5);
        clockTick(m, face);
        // Set only after the tick that showed 7:29, so the next tick finds the same minute and
        // must stay silent.
        setTimer(m.settings, 1, 7, 29);

        clockTick(m, face);
        // Moving on to 7:30 makes 7:29 a new minute when it comes round again.
        world.time.set(7, 30, 3, 2, 5);
        clockTick(m, face);
        QCOMPARE(world.messages.prompts(), QStringList());

        // The day and the weekday both move on by one.
        world.time.set(7, 29, 3, 3, 6);
        clockTick(m, face);
        QCOMPARE(world.messages.prompts(), QStringList{"Timer(1): 7時29分"});
        QCOMPARE(sounds(world.players[0]), 1);
    }

    // Starting at exactly 10:00 gives no signal, although the minute is 00: the signal waits for
    // the first change of hour after the start.
    void noTimeSignalInTheStartUpHour() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimeSignal(m.settings);
        world.time.set(10, 0, 3, 2, 5);

        clockTick(m, face);
        QCOMPARE(world.messages.prompts(), QStringList());
        QCOMPARE(world.players[3].calls, QStringList());

        // This tick is still in the start-up hour, so the one at 11:00 is the first to see the
        // hour change.
        world.time.set(10, 59, 3, 2, 5);
        clockTick(m, face);
        world.time.set(11, 0, 3, 2, 5);
        clockTick(m, face);
        QCOMPARE(world.messages.prompts(), QStringList{"Timer signal: 11時00分"});
        QCOMPARE(world.players[3].calls, playCalls("/sounds/signal.wav"));
        verifyBoxes(world.messages);
    }

    void timeSignalWithoutAFileShowsItsBoxEveryHour() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimeSignal(m.settings);
        m.settings.Wave_File[3].clear();
        QStringList faceAtBox;
        world.messages.whileOpen = [&](const Fake_Message_Box::Shown&) {
            faceAtBox << face.time();
        };

        // Three hours give two signals, because 9 is the start-up hour. The tick at minute 59
        // stands for the rest of each hour.
        for (int hour : {9, 10, 11}) {
            world.time.set(hour, 0, 3, 2, 5);
            clockTick(m, face);
            world.time.set(hour, 59, 3, 2, 5);
            clockTick(m, face);
        }

        QCOMPARE(world.messages.prompts(),
                 QStringList({"Timer signal: 10時00分", "Timer signal: 11時00分"}));
        // With no file the player still goes through its full sequence, once for each signal.
        QCOMPARE(world.players[3].calls, playCalls("") + playCalls(""));
        // The minute step has not run yet while the box is open: the signal shows the 00.
        QCOMPARE(faceAtBox, QStringList({"10:00", "11:00"}));
    }

    void timersAtTheSameTimeAnnounceInTurn() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimer(m.settings, 1, 7, 30);
        setTimer(m.settings, 2, 7, 30);
        // Notes how often timer 2 has sounded each time a box opens. The expected 0 and then 1
        // show that it waits until timer 1's box has closed.
        QList<int> timer2SoundsAtBox;
        world.messages.whileOpen = [&](const Fake_Message_Box::Shown&) {
            timer2SoundsAtBox << sounds(world.players[1]);
        };
        // A tick at 7:29 comes first, so that 7:30 is reached by an ordinary change of minute and
        // not at start-up.
        world.time.set(7, 29, 3, 2, 5);
        clockTick(m, face);
        world.time.set(7, 30, 3, 2, 5);

        clockTick(m, face);

        QCOMPARE(world.messages.prompts(), QStringList({"Timer(1): 7時30分", "Timer(2): 7時30分"}));
        QCOMPARE(timer2SoundsAtBox, QList<int>({0, 1}));
        QCOMPARE(world.players[0].calls, playCalls("/sounds/timer1.wav"));
        QCOMPARE(world.players[1].calls, playCalls("/sounds/timer2.wav"));
        verifyBoxes(world.messages);
    }

    // Timer 1 has its message off and opens no box, so timer 2 follows in the same tick, with
    // nothing to wait for.
    void messageSwitchOffSoundsWithoutWaiting() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimer(m.settings, 1, 7, 30, 0);
        setTimer(m.settings, 2, 7, 30);
        world.time.set(7, 30, 3, 2, 5);

        clockTick(m, face);

        QCOMPARE(world.players[0].calls, playCalls("/sounds/timer1.wav"));
        QCOMPARE(world.messages.prompts(), QStringList{"Timer(2): 7時30分"});
    }

    // Timer 1's box at 7:30 stays open while ticks go on and the clock reaches 7:31. The tick
    // that waits in the box goes on afterwards with the later timers for 7:30, the minute it
    // read itself, so a timer the nested ticks announced is not announced again.
    void nestedTicksAnnounceNothingTwice_data() {
        QTest::addColumn<int>("timer2Minute");
        QTest::addColumn<int>("timer3Minute"); // -1: timer 3 off
        QTest::addColumn<QStringList>("prompts");
        QTest::newRow("timer 2 at 7:30 waits for the box, timer 3 at 7:31 comes inside it")
            << 30 << 31
            << QStringList({"Timer(1): 7時30分", "Timer(3): 7時31分", "Timer(2): 7時30分"});
        // The waiting tick goes on to timer 2 with its own minute, 30, which does not match 31.
        // Had it read the minute again, timer 2 would be announced twice.
        QTest::newRow("timer 2 at 7:31, right after the open box, comes inside it only")
            << 31 << -1 << QStringList({"Timer(1): 7時30分", "Timer(2): 7時31分"});
    }
    void nestedTicksAnnounceNothingTwice() {
        QFETCH(int, timer2Minute);
        QFETCH(int, timer3Minute);
        QFETCH(QStringList, prompts);
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimer(m.settings, 1, 7, 30);
        setTimer(m.settings, 2, 7, timer2Minute);
        if (timer3Minute >= 0)
            setTimer(m.settings, 3, 7, timer3Minute);
        world.time.set(7, 29, 3, 2, 5);
        clockTick(m, face);
        world.time.set(7, 30, 3, 2, 5);
        world.messages.whileOpen = [&](const Fake_Message_Box::Shown& box) {
            // Only timer 1's outer box runs the nested ticks. The boxes that those ticks open
            // return at once, so the nesting ends.
            if (world.messages.openBoxes > 1 || box.prompt != QStringLiteral("Timer(1): 7時30分"))
                return;
            // Each minute gets two ticks: the second finds nothing new and must not announce
            // again.
            clockTick(m, face);
            clockTick(m, face);
            world.time.set(7, 31, 3, 2, 5);
            clockTick(m, face);
            clockTick(m, face);
        };

        clockTick(m, face);
        // A tick after all the boxes have closed, still at 7:31, must add nothing either.
        clockTick(m, face);

        QCOMPARE(world.messages.prompts(), prompts);
        // Each timer that is on sounds exactly once, whether inside the box or after it; timer 3
        // stays silent when it is off.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(sounds(world.players[i]), i < 2 || timer3Minute >= 0 ? 1 : 0);
        // The tick that waited since 7:30 must not put its older minute back on the face or into
        // Prev_Minute.
        QCOMPARE(face.time(), QStringLiteral(" 7:31"));
        QCOMPARE(m.Prev_Minute, std::int16_t{31});
    }

    void tickWaitingInTheTimeSignalReadsTheMinuteAfresh() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimeSignal(m.settings);
        setTimer(m.settings, 1, 10, 1);
        world.time.set(9, 59, 3, 2, 5);
        clockTick(m, face);
        world.time.set(10, 0, 3, 2, 5);
        QStringList readingsAfterBox;
        bool boxClosed = false;
        world.messages.whileOpen = [&](const Fake_Message_Box::Shown& box) {
            // Timer 1's box opens inside the signal's box and must not start the nested tick
            // again.
            if (world.messages.openBoxes > 1 ||
                !box.prompt.startsWith(QStringLiteral("Timer signal")))
                return;
            world.time.set(10, 1, 3, 2, 5);
            clockTick(m, face);
            // Set last, so the nested tick's own readings are left out and only those of the
            // waiting tick are kept.
            boxClosed = true;
        };
        world.time.onRead = [&](const char* what) {
            if (boxClosed)
                readingsAfterBox << QLatin1String(what);
        };

        clockTick(m, face);

        QCOMPARE(world.messages.prompts(),
                 QStringList({"Timer signal: 10時00分", "Timer(1): 10時01分"}));
        // After the box the waiting tick reads the minute anew, but not the hour. A minute kept
        // from before the box would be 0 and would turn the face back from 10:01 to 10:00.
        QCOMPARE(readingsAfterBox, QStringList({"minute", "month", "day", "weekday"}));
        // The nested tick has already announced timer 1, so the waiting tick, which now also reads
        // 10:01, must not repeat it.
        QCOMPARE(sounds(world.players[0]), 1);
        QCOMPARE(sounds(world.players[3]), 1);
        QCOMPARE(face.time(), QStringLiteral("10:01"));
    }

    void timeSignalAfterTheClockIsSetKeepsTheRealMinute() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setTimeSignal(m.settings);
        QString faceAtBox;
        world.messages.whileOpen = [&](const Fake_Message_Box::Shown&) { faceAtBox = face.time(); };
        world.time.set(9, 30, 3, 2, 5);
        clockTick(m, face);
        // Moves the clock on by one hour with the minute unchanged, as when someone sets it.
        world.time.set(10, 30, 3, 2, 5);

        clockTick(m, face);

        // The change of hour alone sets off the signal, and its box names the full hour although
        // it is 10:30.
        QCOMPARE(world.messages.prompts(), QStringList{"Timer signal: 10時00分"});
        QCOMPARE(faceAtBox, QStringLiteral("10:00"));
        // The minute did not change, but the face must not go on showing the signal's 00.
        QCOMPARE(face.time(), QStringLiteral("10:30"));
    }
};

// Creates no application object, as the time, the players, the boxes and the face are all fakes.
// The include below brings in the moc output, which a Q_OBJECT class declared in a .cpp file
// needs.
QTEST_APPLESS_MAIN(Tst_Announcements)
#include "tst_announcements.moc"
