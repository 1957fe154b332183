#include "timekeeping/clock_tick.h"

#include "platform/time_source.h"
#include "timekeeping/announcements.h"

namespace {

// Sprite names are built only when a slot changes, never on a tick that finds nothing new.
QString timeCountSprite(int digit) {
    return QStringLiteral("Time_Count_") + QString::number(digit);
}

QString hourTensSprite(int hour) {
    return hour < 10 ? QStringLiteral("Time_no") : timeCountSprite(hour / 10);
}

QString daysSprite(int number) {
    return QStringLiteral("Days_") + QString::number(number);
}

QString weekSprite(int weekday) {
    return QStringLiteral("Week_Count_") + QString::number(weekday - 1);
}

} // namespace

void showMinute(Mdl1& m, Clock_Face& face, int minute) {
    face.setSlot(Face_Slot::Time_Base3, timeCountSprite(minute / 10));
    face.setSlot(Face_Slot::Time_Base4, timeCountSprite(minute % 10));
    m.Now_Minute = static_cast<std::int16_t>(minute);
    m.Prev_Minute = m.Now_Minute;
    m.Signal_Armed = 1;
}

Time_Row_Layout layoutForHour(int hour) {
    return hour < 10 ? Time_Row_Layout::Compact : Time_Row_Layout::Wide;
}

QString daysBreakSprite(int day) {
    return day < 10 ? QStringLiteral("Days_Break2") : QStringLiteral("Days_Break1");
}

// Every remembered value is stored before anything is announced, so a tick that runs nested
// inside an announcement's box finds that change already handled.
void clockTick(Mdl1& m, Clock_Face& face) {
    if (!m.services.time)
        return;
    const Time_Source& clock = *m.services.time;

    m.Now_Hour = static_cast<std::int16_t>(clock.hour());
    if (m.Now_Hour != m.Prev_Hour) {
        face.applyLayout(layoutForHour(m.Now_Hour));
        face.setSlot(Face_Slot::Time_Base1, hourTensSprite(m.Now_Hour));
        face.setSlot(Face_Slot::Time_Base2, timeCountSprite(m.Now_Hour % 10));
        m.Prev_Hour = m.Now_Hour;
        // A new hour makes the shown time new whatever its minute: the minute step below (or a
        // tick nested in the time signal's box) paints the minute over the signal's 00 and
        // checks the alarms, also after a jump of whole hours from 7:30 to 10:30.
        m.Prev_Minute = 255;
        timeSignalStep(m, face);
    }

    // Read afresh: a box above may have been open for minutes.
    m.Now_Minute = static_cast<std::int16_t>(clock.minute());
    if (m.Now_Minute != m.Prev_Minute) {
        showMinute(m, face, m.Now_Minute);
        // The alarms compare against this tick's reading: a nested tick in an alarm's box may
        // read a later minute, and has then announced that minute itself.
        const int hour = m.Now_Hour;
        const int minute = m.Now_Minute;
        for (int n = 1; n <= 3; ++n)
            alarmStep(m, face, n, hour, minute);
    }

    m.Now_Month = static_cast<std::int16_t>(clock.month());
    if (m.Now_Month != m.Prev_Month) {
        face.setSlot(Face_Slot::Days_Base1, daysSprite(m.Now_Month));
        m.Prev_Month = m.Now_Month;
    }

    m.Now_Day = static_cast<std::int16_t>(clock.day());
    m.Now_Week = static_cast<std::int16_t>(clock.weekday());
    if (m.Now_Day != m.Prev_Day) {
        face.setSlot(Face_Slot::Days_Base2, daysSprite(m.Now_Day));
        face.setSlot(Face_Slot::Days_Break, daysBreakSprite(m.Now_Day));
        face.setSlot(Face_Slot::Week_Base, weekSprite(m.Now_Week));
        m.Prev_Day = m.Now_Day;
    }
}
