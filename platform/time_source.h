#pragma once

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
