// A whole year of the clock's minutes, as a user in Berlin sees them: a leap day, the spring
// change (2:00 jumps to 3:00) and the autumn change (2:00 to 2:59 shown twice). The tick runs
// twice in every minute; the announcements are counted per local day against what the local
// clock showed, and the heap must not grow while the year goes by.
#include "fakes/fake_time_source.h"
#include "platform/message_box.h"
#include "platform/sound_player.h"
#include "timekeeping/clock_tick.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <array>
#include <malloc.h>
#include <vector>

namespace {

constexpr int days_in_year = 366; // 2028 has a leap day
const QDate first_day(2028, 1, 1);

struct Local_Minute {
    int hour, minute, month, day, weekday, dayOfYear;
};

struct Alarm {
    int hour, minute;
};

// One alarm every morning, one at midnight (where the date changes too), and one inside the hour
// that the spring change skips and the autumn change shows twice.
constexpr std::array<Alarm, 3> alarms{{{7, 30}, {0, 0}, {2, 30}}};

class Null_Face : public Clock_Face {
public:
    void setSlot(Face_Slot, const QString&) override {}
    void applyLayout(Time_Row_Layout) override {}
    void takeFocus() override {}
};

// Counts without storing anything, so that the heap measures the program alone.
class Counting_Message_Box : public Message_Box {
public:
    explicit Counting_Message_Box(const Fake_Time_Source& time) : time_(time) {}
    void show(const QString& prompt, Message_Style style, const QString& title) override {
        if (style != Message_Style::Information || title != QLatin1String("Tessellon"))
            ++malformed;
        const int day = first_day.daysTo(QDate(2028, time_.mo, time_.d));
        if (prompt.startsWith(QLatin1String("Timer signal: ")))
            ++signalsShown;
        else if (prompt.startsWith(QLatin1String("Timer(")) && prompt.size() > 6)
            ++perDay[prompt.at(6).digitValue() - 1][day];
        else
            ++malformed;
    }

    std::array<std::array<int, days_in_year>, 3> perDay{};
    int signalsShown = 0;
    int malformed = 0;

private:
    const Fake_Time_Source& time_;
};

class Counting_Player : public Sound_Player {
public:
    void setFileName(const QString&) override {}
    void command(Command c) override { sounds += c == Command::Sound; }
    bool playing() const override { return false; }
    int sounds = 0;
};

std::vector<Local_Minute> yearInBerlin() {
    const QTimeZone berlin("Europe/Berlin");
    std::vector<Local_Minute> year;
    const QDateTime end(QDate(2029, 1, 1), QTime(0, 0), berlin);
    for (QDateTime t(first_day, QTime(0, 0), berlin); t < end; t = t.addSecs(60)) {
        const QDate d = t.date();
        year.push_back({t.time().hour(), t.time().minute(), d.month(), d.day(),
                        d.dayOfWeek() % 7 + 1, static_cast<int>(first_day.daysTo(d))});
    }
    return year;
}

} // namespace

class Tst_Simulated_Year : public QObject {
    Q_OBJECT
private slots:
    void everyAnnouncementOnceForEachTimeTheClockShowsIt() {
        QVERIFY2(QTimeZone("Europe/Berlin").isValid(), "the tzdata package provides the zone");
        const std::vector<Local_Minute> year = yearInBerlin();
        // 366 days of 1440 minutes; the spring change takes an hour that the autumn one repeats.
        QCOMPARE(year.size(), std::size_t(days_in_year * 1440));

        Fake_Time_Source time;
        Counting_Message_Box messages(time);
        std::array<Counting_Player, 4> players;
        Services services{&time, &messages, nullptr, nullptr, {}};
        for (int i = 0; i < 4; ++i)
            services.MMControl[i] = &players[i];
        Mdl1 m(services);
        for (int n = 0; n < 3; ++n) {
            m.settings.Tmr_On[n] = 1;
            m.settings.Msg_On[n] = 1;
            m.settings.Tmr_Hour[n] = static_cast<std::int16_t>(alarms[n].hour);
            m.settings.Tmr_Minute[n] = static_cast<std::int16_t>(alarms[n].minute);
        }
        m.settings.TimeSig_On_Flag = 1;
        m.settings.Msg_On[3] = 1;
        Null_Face face;

        // What the local clock showed, counted apart from the program.
        std::array<std::array<int, days_in_year>, 3> shownPerDay{};
        int hourChanges = 0;
        std::size_t heapAfterFirstMonth = 0;
        for (std::size_t i = 0; i < year.size(); ++i) {
            const Local_Minute& now = year[i];
            time.set(now.hour, now.minute, now.month, now.day, now.weekday);
            if (i > 0 && now.hour != year[i - 1].hour)
                ++hourChanges;
            for (int n = 0; n < 3; ++n)
                if (now.hour == alarms[n].hour && now.minute == alarms[n].minute)
                    ++shownPerDay[n][now.dayOfYear];

            clockTick(m, face);
            clockTick(m, face);

            if (i == 31 * 1440)
                heapAfterFirstMonth = mallinfo2().uordblks;
        }

        QCOMPARE(messages.malformed, 0);
        for (int n = 0; n < 3; ++n) {
            for (int day = 0; day < days_in_year; ++day)
                QCOMPARE(messages.perDay[n][day], shownPerDay[n][day]);
            int total = 0;
            for (int count : shownPerDay[n])
                total += count;
            QCOMPARE(players[n].sounds, total);
        }
        // The time signal sounds at every hour change but the one of the first tick.
        QCOMPARE(messages.signalsShown, hourChanges);
        QCOMPARE(players[3].sounds, hourChanges);

        // The calendar cases the year holds, as the local clock showed them.
        const auto dayOf = [](int month, int day) {
            return first_day.daysTo(QDate(2028, month, day));
        };
        QCOMPARE(messages.perDay[0][dayOf(2, 29)], 1);  // the leap day
        QCOMPARE(messages.perDay[2][dayOf(3, 26)], 0);  // 2:30 never shown in spring
        QCOMPARE(messages.perDay[2][dayOf(10, 29)], 2); // 2:30 shown twice in autumn
        QCOMPARE(messages.perDay[1][dayOf(3, 1)], 1);   // midnight after the leap day

        // Eleven months of ticks leave the heap as it was after the first.
        QCOMPARE(mallinfo2().uordblks, heapAfterFirstMonth);
    }
};

QTEST_APPLESS_MAIN(Tst_Simulated_Year)
#include "tst_simulated_year.moc"
