#include "platform/wake/minute_boundary.h"

namespace {

long long floorDiv(long long a, long long b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

} // namespace

std::time_t nextMinuteBoundary(std::time_t now, const Utc_Offset& offsetAt) {
    const long offset = offsetAt(now);
    const long long shownMinute = floorDiv(now + offset, 60);
    const std::time_t nextFullMinute = (shownMinute + 1) * 60 - offset;
    // Zones change their offset at most once within a minute: the same offset at both ends
    // means none in between.
    if (offsetAt(nextFullMinute) == offset)
        return nextFullMinute;
    std::time_t t = now + 1;
    while (floorDiv(t + offsetAt(t), 60) == shownMinute)
        ++t;
    return t;
}

long localUtcOffset(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}
