#pragma once

#include "platform/time_source.h"

#include <ctime>

// The second of the system's wall clock, read precisely: time() reads a coarse copy of the clock
// that lags behind a timer's expiry by up to a few milliseconds.
std::time_t wallClockSecond();

// The local wall clock of the system, every value read from the clock afresh, with the zone
// rules the C library holds: they are read when the source is made, and again by the wake
// source when it sees the zone change.
class System_Time_Source : public Time_Source {
public:
    System_Time_Source();

    int hour() const override;
    int minute() const override;
    int month() const override;
    int day() const override;
    int weekday() const override;
};
