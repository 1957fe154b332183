#pragma once

#include "timekeeping/clock_face.h"
#include "timekeeping/mdl1.h"

#include <QString>

// One tick of the clock: read the clock, repaint only what changed, and run the time signal
// on an hour change and the alarms on a change of the hour or the minute.
void clockTick(Mdl1& m, Clock_Face& face);

// The tick's step for a new minute at which no alarm sounds: the minute shown and stored as shown.
void showMinute(Mdl1& m, Clock_Face& face, int minute);

// Compact for hours 0 to 9, wide for 10 to 23.
Time_Row_Layout layoutForHour(int hour);

// The slash picture for a day of the month: "Days_Break2" for days 1 to 9, else "Days_Break1".
QString daysBreakSprite(int day);
