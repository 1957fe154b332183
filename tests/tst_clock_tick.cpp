/*
 * Sets a fake clock, runs clockTick on a clock face that records its calls, and compares the
 * ordered list of calls with what that moment should paint. The tick reads the time from the fake
 * world, keeps the readings in the Now_ fields of Mdl1 and compares them with the Prev_ fields of
 * the tick before, so a test of a change needs one tick to set the scene and a second to measure.
 * Hooks on the fake clock show when a reading is taken, or turn the time in the middle of a tick.
 * A malloc placed in front of glibc's counts the allocations of ticks that have nothing to paint.
 */
#include "fakes/fake_world.h"
#include "recording_clock_face.h"
#include "timekeeping/clock_tick.h"

#include <QTest>
#include <cstdlib>

// Counts the allocations of this thread while a test asks for it. Every allocation, Qt's
// string data included, goes through malloc, which this executable puts in front of glibc's.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define COUNTS_ALLOCATIONS 1
// glibc's own entry to its allocator. The malloc below has to forward to this name, since calling
// malloc there would call itself without end.
extern "C" void* __libc_malloc(std::size_t size);
namespace {
// Per thread, so that allocations on another thread don't disturb the count. It stays off except
// around the measured ticks, because the test library allocates as well.
thread_local bool countingAllocations = false;
thread_local int allocations = 0;
} // namespace
// Runs for the whole executable from its start, so it may use nothing that allocates: just a flag,
// a counter and the forwarded call.
extern "C" void* malloc(std::size_t size) {
    if (countingAllocations)
        ++allocations;
    return __libc_malloc(size);
}
#endif

// Lets the enum travel as a column of a test table and come back through QFETCH.
Q_DECLARE_METATYPE(Time_Row_Layout)

namespace {

// hour, minute, month, day, weekday (1 = Sunday)
using Moment = QList<int>;

// The order of the list is the order of set(): hour, minute, month, day, weekday. A Moment must
// hold all five, as the indexes are not checked here.
void setClock(Fake_Time_Source& time, const Moment& t) {
    time.set(t[0], t[1], t[2], t[3], t[4]);
}

} // namespace

class Tst_Clock_Tick : public QObject {
    Q_OBJECT
private slots:
    // The expected calls are in painting order: layout, hour digits, minute digits, month, day,
    // slash, weekday. An hour below 10 puts Time_no in the tens place, which time() gives back as
    // a space. The weekday sprite counts from 0, so weekday 4 is Week_Count_3.
    void firstTickPaintsTheWholeFace_data() {
        QTest::addColumn<Moment>("now");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("time");
        QTest::newRow("7:05 on Wednesday 9 April shows 7 : 0 5")
            << Moment{7, 5, 4, 9, 4}
            << QStringList{"layout Compact",          "Time_Base1 Time_no",
                           "Time_Base2 Time_Count_7", "Time_Base3 Time_Count_0",
                           "Time_Base4 Time_Count_5", "Days_Base1 Days_4",
                           "Days_Base2 Days_9",       "Days_Break Days_Break2",
                           "Week_Base Week_Count_3"}
            << " 7:05";
        // Two-digit hours and days take the other branches: Wide instead of Compact, a real tens
        // digit, and Days_Break1 instead of Days_Break2.
        QTest::newRow("10:00 on Saturday 31 December uses the wide layout")
            << Moment{10, 0, 12, 31, 7}
            << QStringList{"layout Wide",
                           "Time_Base1 Time_Count_1",
                           "Time_Base2 Time_Count_0",
                           "Time_Base3 Time_Count_0",
                           "Time_Base4 Time_Count_0",
                           "Days_Base1 Days_12",
                           "Days_Base2 Days_31",
                           "Days_Break Days_Break1",
                           "Week_Base Week_Count_6"}
            << "10:00";
        // Hour 0 is painted as a single 0, neither 12 nor 00, and Sunday, weekday 1, gives the
        // lowest weekday sprite, Week_Count_0.
        QTest::newRow("midnight on Sunday 1 January")
            << Moment{0, 0, 1, 1, 1}
            << QStringList{"layout Compact",          "Time_Base1 Time_no",
                           "Time_Base2 Time_Count_0", "Time_Base3 Time_Count_0",
                           "Time_Base4 Time_Count_0", "Days_Base1 Days_1",
                           "Days_Base2 Days_1",       "Days_Break Days_Break2",
                           "Week_Base Week_Count_0"}
            << " 0:00";
    }
    // A new Mdl1 has shown nothing yet, so the first tick has to paint every part, even at
    // midnight on 1 January, where the readings are the smallest possible.
    void firstTickPaintsTheWholeFace() {
        QFETCH(Moment, now);
        QFETCH(QStringList, calls);
        QFETCH(QString, time);
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setClock(world.time, now);

        clockTick(m, face);

        QCOMPARE(face.calls, calls);
        QCOMPARE(face.time(), time);
        QCOMPARE(QList<int>({m.Now_Hour, m.Now_Minute, m.Now_Month, m.Now_Day, m.Now_Week}), now);
        // There are Prev_ fields for the first four readings only; first(4) leaves out the
        // weekday, which is not compared from tick to tick.
        QCOMPARE(QList<int>({m.Prev_Hour, m.Prev_Minute, m.Prev_Month, m.Prev_Day}), now.first(4));
        // The signal is armed after a first tick at minute 5 as well as at minute 0.
        QCOMPARE(m.Signal_Armed, std::uint8_t{1});
    }

    // Each row gives the time of a first tick and of a second one; the calls are those of the
    // second tick alone.
    void changes_data() {
        QTest::addColumn<Moment>("before");
        QTest::addColumn<Moment>("after");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("time");

        QTest::newRow("9:59 to 10:00 switches to the wide layout")
            << Moment{9, 59, 6, 15, 2} << Moment{10, 0, 6, 15, 2}
            << QStringList{"layout Wide", "Time_Base1 Time_Count_1", "Time_Base2 Time_Count_0",
                           "Time_Base3 Time_Count_0", "Time_Base4 Time_Count_0"}
            << "10:00";
        QTest::newRow("19:59 to 20:00 shows the tens digit 2")
            << Moment{19, 59, 6, 15, 2} << Moment{20, 0, 6, 15, 2}
            << QStringList{"layout Wide", "Time_Base1 Time_Count_2", "Time_Base2 Time_Count_0",
                           "Time_Base3 Time_Count_0", "Time_Base4 Time_Count_0"}
            << "20:00";
        // Both minute digits are painted when the minute changes, even if one keeps its value: the
        // tens digit is 0 before and after.
        QTest::newRow("7:04 to 7:05 repaints the minute digits only")
            << Moment{7, 4, 6, 15, 2} << Moment{7, 5, 6, 15, 2}
            << QStringList{"Time_Base3 Time_Count_0", "Time_Base4 Time_Count_5"} << " 7:05";
        QTest::newRow("7:09 to 7:10 carries the minute tens")
            << Moment{7, 9, 6, 15, 2} << Moment{7, 10, 6, 15, 2}
            << QStringList{"Time_Base3 Time_Count_1", "Time_Base4 Time_Count_0"} << " 7:10";
        // The month stays 6, so Days_Base1 is not among the calls, while the new day brings the
        // day, the slash and the weekday.
        QTest::newRow("23:59 to 0:00 switches to the compact layout and turns the day")
            << Moment{23, 59, 6, 15, 2} << Moment{0, 0, 6, 16, 3}
            << QStringList{"layout Compact",          "Time_Base1 Time_no",
                           "Time_Base2 Time_Count_0", "Time_Base3 Time_Count_0",
                           "Time_Base4 Time_Count_0", "Days_Base2 Days_16",
                           "Days_Break Days_Break1",  "Week_Base Week_Count_2"}
            << " 0:00";
        // The slash depends on whether the day has one digit or two, and 9 to 10 crosses that
        // limit. The hour and minute stay, so the time row is left alone.
        QTest::newRow("day 9 to day 10 moves the slash")
            << Moment{12, 0, 6, 9, 1} << Moment{12, 0, 6, 10, 2}
            << QStringList{"Days_Base2 Days_10", "Days_Break Days_Break1", "Week_Base Week_Count_1"}
            << "12:00";
        QTest::newRow("the 31st to the 1st moves the slash back and turns the month")
            << Moment{12, 0, 1, 31, 7} << Moment{12, 0, 2, 1, 1}
            << QStringList{"Days_Base1 Days_2", "Days_Base2 Days_1", "Days_Break Days_Break2",
                           "Week_Base Week_Count_0"}
            << "12:00";
        QTest::newRow("midnight on the first of a month repaints the whole face")
            << Moment{23, 59, 1, 31, 7} << Moment{0, 0, 2, 1, 1}
            << QStringList{"layout Compact",          "Time_Base1 Time_no",
                           "Time_Base2 Time_Count_0", "Time_Base3 Time_Count_0",
                           "Time_Base4 Time_Count_0", "Days_Base1 Days_2",
                           "Days_Base2 Days_1",       "Days_Break Days_Break2",
                           "Week_Base Week_Count_0"}
            << " 0:00";
        QTest::newRow("clock set forward from 9:30 to 11:15")
            << Moment{9, 30, 6, 15, 2} << Moment{11, 15, 6, 15, 2}
            << QStringList{"layout Wide", "Time_Base1 Time_Count_1", "Time_Base2 Time_Count_1",
                           "Time_Base3 Time_Count_1", "Time_Base4 Time_Count_5"}
            << "11:15";
        // The minute is 30 before and after, yet its digits are painted again: a new hour alone is
        // enough to repaint the whole time row.
        QTest::newRow("clock set forward by whole hours from 7:30 to 10:30")
            << Moment{7, 30, 6, 15, 2} << Moment{10, 30, 6, 15, 2}
            << QStringList{"layout Wide", "Time_Base1 Time_Count_1", "Time_Base2 Time_Count_0",
                           "Time_Base3 Time_Count_3", "Time_Base4 Time_Count_0"}
            << "10:30";
        QTest::newRow("clock set back from 11:15 to 9:30")
            << Moment{11, 15, 6, 15, 2} << Moment{9, 30, 6, 15, 2}
            << QStringList{"layout Compact", "Time_Base1 Time_no", "Time_Base2 Time_Count_9",
                           "Time_Base3 Time_Count_3", "Time_Base4 Time_Count_0"}
            << " 9:30";
        // The weekday goes from 5 to 1 here without a call for it, because its sprite is repainted
        // with the day number, which stays 9.
        QTest::newRow("a new month on the same day number repaints the month only")
            << Moment{12, 0, 5, 9, 5} << Moment{12, 0, 6, 9, 1} << QStringList{"Days_Base1 Days_6"}
            << "12:00";
        QTest::newRow("a new weekday alone repaints nothing")
            << Moment{12, 0, 6, 9, 1} << Moment{12, 0, 6, 9, 2} << QStringList{} << "12:00";
        QTest::newRow("an unchanged clock repaints nothing")
            << Moment{12, 0, 6, 9, 1} << Moment{12, 0, 6, 9, 1} << QStringList{} << "12:00";
    }
    // The first tick fills the Prev_ fields and the face; its calls are then cleared so that the
    // comparison sees the second tick only.
    void changes() {
        QFETCH(Moment, before);
        QFETCH(Moment, after);
        QFETCH(QStringList, calls);
        QFETCH(QString, time);
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        setClock(world.time, before);
        clockTick(m, face);
        face.calls.clear();

        setClock(world.time, after);
        clockTick(m, face);

        QCOMPARE(face.calls, calls);
        QCOMPARE(face.time(), time);
        // Holds for rows without a layout call too, since the face keeps the layout it was given
        // in the first tick.
        QCOMPARE(face.layout, layoutForHour(after[0]));
        QCOMPARE(QList<int>({m.Prev_Hour, m.Prev_Minute, m.Prev_Month, m.Prev_Day}),
                 after.first(4));
        // The weekday is taken over at each tick, even in the row where it alone changes and
        // nothing is painted.
        QCOMPARE(m.Now_Week, after[4]);
    }

    // The hook writes each reading into the same list as the face's calls, so the list shows both
    // in their true order. The hour is painted before the minute is read, and the month before the
    // day, while the day and weekday are read together before either is painted.
    void readingsAreTakenAtTheStepsThatNeedThem() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        world.time.set(10, 0, 12, 31, 7);
        world.time.onRead = [&](const char* what) {
            face.calls << QStringLiteral("read ") + QLatin1String(what);
        };

        clockTick(m, face);
        QCOMPARE(face.calls,
                 QStringList({"read hour", "layout Wide", "Time_Base1 Time_Count_1",
                              "Time_Base2 Time_Count_0", "read minute", "Time_Base3 Time_Count_0",
                              "Time_Base4 Time_Count_0", "read month", "Days_Base1 Days_12",
                              "read day", "read weekday", "Days_Base2 Days_31",
                              "Days_Break Days_Break1", "Week_Base Week_Count_6"}));

        // With nothing changed the five readings are still taken, in the same order, and no
        // painting comes between them.
        face.calls.clear();
        clockTick(m, face);
        QCOMPARE(face.calls, QStringList({"read hour", "read minute", "read month", "read day",
                                          "read weekday"}));

        // The time signal reads the minute for itself: it sounds only at a full hour's minute 0.
        m.settings.TimeSig_On_Flag = 1;
        // Going from 10:00 to 11:00 on the same date brings a full hour with the signal on. The
        // minute is then read and painted twice, with "focus" between the two, and the date is
        // read without being painted.
        world.time.set(11, 0, 12, 31, 7);
        face.calls.clear();
        clockTick(m, face);
        QCOMPARE(face.calls,
                 QStringList({"read hour", "layout Wide", "Time_Base1 Time_Count_1",
                              "Time_Base2 Time_Count_1", "read minute", "Time_Base3 Time_Count_0",
                              "Time_Base4 Time_Count_0", "focus", "read minute",
                              "Time_Base3 Time_Count_0", "Time_Base4 Time_Count_0", "read month",
                              "read day", "read weekday"}));
    }

    // The hour and minute are separate readings, so the full hour can fall between them. This pins
    // down what is shown then and that the next tick puts it right.
    void minuteTurnsBetweenTheHourAndMinuteReadings() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        world.time.set(9, 59, 6, 15, 2);
        clockTick(m, face);

        // The tick reads hour 9; the full hour strikes before it reads the minute.
        world.time.onRead = [&](const char* what) {
            // The hook runs before the value is handed out, so the minute already comes from 10:00
            // and reads 0, while the hour 9 was read earlier. The text is compared with qstrcmp
            // because == would compare two pointers.
            if (qstrcmp(what, "minute") == 0)
                world.time.set(10, 0, 6, 15, 2);
        };
        face.calls.clear();
        clockTick(m, face);
        // The hour still equals the 9 shown before, so only the minute, 59 to 0, counts as a
        // change, and the face reads 9:00 for one tick.
        QCOMPARE(face.calls, QStringList({"Time_Base3 Time_Count_0", "Time_Base4 Time_Count_0"}));
        QCOMPARE(face.time(), QStringLiteral(" 9:00"));

        world.time.onRead = nullptr;
        // The new hour makes the shown time new: the minute is painted and checked again.
        face.calls.clear();
        // The hour now differs, 9 to 10, which repaints the minute digits as well although the
        // minute was 0 already.
        clockTick(m, face);
        QCOMPARE(face.calls,
                 QStringList({"layout Wide", "Time_Base1 Time_Count_1", "Time_Base2 Time_Count_0",
                              "Time_Base3 Time_Count_0", "Time_Base4 Time_Count_0"}));
        QCOMPARE(face.time(), QStringLiteral("10:00"));
    }

    // A tick without a change must cost five readings and nothing more, neither a call to the face
    // nor an allocation.
    void idleTicksOnlyReadTheClock() {
        Fake_World world;
        Mdl1 m(world.services());
        Recording_Clock_Face face;
        world.time.set(14, 27, 3, 18, 4);
        clockTick(m, face);
        face.calls.clear();
        int readings = 0;
        // The hook only adds to a number, so it makes no allocations of its own that would spoil
        // the count.
        world.time.onRead = [&readings](const char*) { ++readings; };

#ifdef COUNTS_ALLOCATIONS
        allocations = 0;
        countingAllocations = true;
#endif
        for (int i = 0; i < 1000; ++i)
            clockTick(m, face);
#ifdef COUNTS_ALLOCATIONS
        // Counting stops before the comparisons, which may allocate themselves, and the result is
        // copied because the counter is used again further down.
        countingAllocations = false;
        const int idleAllocations = allocations;
#endif
        QCOMPARE(face.calls, QStringList());
        // 1000 ticks of five readings each: hour, minute, month, day and weekday.
        QCOMPARE(readings, 5000);

#ifdef COUNTS_ALLOCATIONS
        QCOMPARE(idleAllocations, 0);
        // The counter does see allocations: a tick that repaints a minute makes some.
        world.time.set(14, 28, 3, 18, 4);
        // Going from 14:27 to 14:28 repaints the minute digits. Without this check, a malloc that
        // was never put in place would also give the zero above.
        allocations = 0;
        countingAllocations = true;
        clockTick(m, face);
        countingAllocations = false;
        QVERIFY(allocations > 0);
#else
        // Reached after the calls and readings have been compared, so those checks still count on
        // such a build.
        QSKIP("allocations are counted only with glibc and without AddressSanitizer");
#endif
    }

    // 9 and 10 are the two sides of the limit; 0 and 23 are the ends of the day.
    void layoutFollowsTheHour_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<Time_Row_Layout>("layout");
        QTest::newRow("midnight is compact") << 0 << Time_Row_Layout::Compact;
        QTest::newRow("9 is compact") << 9 << Time_Row_Layout::Compact;
        QTest::newRow("10 is wide") << 10 << Time_Row_Layout::Wide;
        QTest::newRow("23 is wide") << 23 << Time_Row_Layout::Wide;
    }
    void layoutFollowsTheHour() {
        QFETCH(int, hour);
        QFETCH(Time_Row_Layout, layout);
        QCOMPARE(layoutForHour(hour), layout);
    }

    // The limit lies between 9 and 10, as it does for the hour, and the sprite name depends on the
    // day alone.
    void slashFollowsTheDay_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("sprite");
        QTest::newRow("the 1st takes the shifted slash") << 1 << "Days_Break2";
        QTest::newRow("the 9th takes the shifted slash") << 9 << "Days_Break2";
        QTest::newRow("the 10th takes the plain slash") << 10 << "Days_Break1";
        QTest::newRow("the 31st takes the plain slash") << 31 << "Days_Break1";
    }
    void slashFollowsTheDay() {
        QFETCH(int, day);
        QFETCH(QString, sprite);
        QCOMPARE(daysBreakSprite(day), sprite);
    }
};

// No application object is made: the ticks are called directly and need neither an event loop nor
// a window.
QTEST_APPLESS_MAIN(Tst_Clock_Tick)
#include "tst_clock_tick.moc"
