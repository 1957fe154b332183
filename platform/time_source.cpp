#include "platform/time_source.h"

const std::tm& System_Time_Source::now() const {
    const std::time_t t = std::time(nullptr);
    if (t != second_) {
        // Once a minute the time zone rules are read again, so a change of the system's zone
        // shows within a minute.
        if (second_ < 0 || t / 60 != second_ / 60)
            tzset();
        localtime_r(&t, &local_);
        second_ = t;
    }
    return local_;
}

int System_Time_Source::hour() const {
    return now().tm_hour;
}

int System_Time_Source::minute() const {
    return now().tm_min;
}

int System_Time_Source::month() const {
    return now().tm_mon + 1;
}

int System_Time_Source::day() const {
    return now().tm_mday;
}

// The C library counts Sunday as 0; the clock counts Sunday as 1.
int System_Time_Source::weekday() const {
    return now().tm_wday + 1;
}
