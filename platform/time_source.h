#pragma once

#include <ctime>

// Where the clock reads "now". Each value is a separate reading, as the tick takes them one
// after the other; tests bind a fake that they advance explicitly.
class Time_Source {
public:
    virtual ~Time_Source() = default;
    virtual int hour() const = 0;    // 0 to 23
    virtual int minute() const = 0;  // 0 to 59
    virtual int month() const = 0;   // 1 to 12
    virtual int day() const = 0;     // 1 to 31
    virtual int weekday() const = 0; // 1 = Sunday to 7 = Saturday
};

// The second of the system's wall clock, read precisely: time() reads a coarse copy of the clock
// that lags behind a timer's expiry by up to a few milliseconds.
std::time_t wallClockSecond();

// The local wall clock of the system, every value read from the clock afresh, with the zone
// rules the C library holds: they are read when the source is made, and again by the wake
// source before each tick it starts.
class System_Time_Source : public Time_Source {
public:
    System_Time_Source();

    int hour() const override;
    int minute() const override;
    int month() const override;
    int day() const override;
    int weekday() const override;
};
