/*
 * Breaks the wall clock's current second down to local time, once for every value asked for.
 */
#include "platform/wake/system_time_source.h"

std::time_t wallClockSecond() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

namespace {

std::tm now() {
    const std::time_t t = wallClockSecond();
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

} // namespace

System_Time_Source::System_Time_Source() {
    // localtime_r need not read the zone rules by itself, so they are loaded before the first
    // reading.
    tzset();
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
