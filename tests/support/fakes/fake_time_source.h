#pragma once

#include "platform/time_source.h"

#include <functional>

// A clock that stands still until a test sets it. onRead, when set, runs before each reading
// with the name of the value read, so a test can move the clock between two readings.
class Fake_Time_Source : public Time_Source {
public:
    void set(int hour, int minute, int month = 1, int day = 1, int weekday = 1) {
        h = hour;
        m = minute;
        mo = month;
        d = day;
        wd = weekday;
    }

    int hour() const override { return read("hour", h); }
    int minute() const override { return read("minute", m); }
    int month() const override { return read("month", mo); }
    int day() const override { return read("day", d); }
    int weekday() const override { return read("weekday", wd); }

    int h = 0, m = 0, mo = 1, d = 1, wd = 1;
    std::function<void(const char*)> onRead;

private:
    int read(const char* what, const int& value) const {
        if (onRead)
            onRead(what);
        return value;
    }
};
