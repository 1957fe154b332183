#pragma once

#include <ctime>
#include <functional>

// The local time's offset east of UTC in seconds at a moment.
using Utc_Offset = std::function<long(std::time_t)>;

// The first whole second after now at which the local time, read in whole minutes, differs
// from now's: the next moment the clock's face can change. Usually the next full minute of the
// local time; at a change of the offset (daylight saving, new zone rules) the moment of that
// change, or later if the local time moves back by less than the seconds already past.
std::time_t nextMinuteBoundary(std::time_t now, const Utc_Offset& offsetAt);

// The offset of the system's local time zone, with the rules the C library holds.
long localUtcOffset(std::time_t t);
