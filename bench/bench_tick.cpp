// What one clock tick costs: the idle tick (nothing changed, as after a box's own wake or a zone
// change that moved nothing) and the tick that finds a new minute. Run: build/bench/bench_tick
#include "fakes/fake_world.h"
#include "platform/wake/system_time_source.h"
#include "timekeeping/clock_tick.h"

#include <QTest>

namespace {

// A face that only counts what it is asked to do, so the benchmark measures the tick alone.
class Counting_Face : public Clock_Face {
public:
    void setSlot(Face_Slot, const QString&) override { ++pictures; }
    void applyLayout(Time_Row_Layout) override { ++layouts; }
    void takeFocus() override {}
    long pictures = 0;
    long layouts = 0;
};

} // namespace

class Bench_Tick : public QObject {
    Q_OBJECT
private slots:
    void idleTick() {
        Fake_World world;
        Mdl1 m(world.services());
        Counting_Face face;
        world.time.set(12, 34, 12, 20, 1);
        clockTick(m, face);
        const long before = face.pictures;
        QBENCHMARK {
            clockTick(m, face);
        }
        QCOMPARE(face.pictures, before);
    }

    // The same with the real clock, whose five readings are most of the cost.
    void idleTickSystemClock() {
        Fake_World world;
        System_Time_Source clock;
        Services services = world.services();
        services.time = &clock;
        Mdl1 m(services);
        Counting_Face face;
        clockTick(m, face);
        QBENCHMARK {
            clockTick(m, face);
        }
    }

    void minuteChange() {
        Fake_World world;
        Mdl1 m(world.services());
        Counting_Face face;
        world.time.set(12, 34, 12, 20, 1);
        clockTick(m, face);
        int minute = 34;
        QBENCHMARK {
            minute = minute == 35 ? 34 : 35;
            world.time.m = minute;
            clockTick(m, face);
        }
    }
};

QTEST_APPLESS_MAIN(Bench_Tick)
#include "bench_tick.moc"
