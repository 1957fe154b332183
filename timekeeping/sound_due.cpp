#include "timekeeping/sound_due.h"

namespace {

constexpr int minutes_a_day = 24 * 60;

} // namespace

int minutesUntilSound(const Settings_Record& s, int player, int hour, int minute) {
    if (player == 3)
        return s.TimeSig_On_Flag == 1 ? (minute == 0 ? 0 : 60 - minute) : -1;
    const int h = s.Tmr_Hour[player];
    const int m = s.Tmr_Minute[player];
    if (s.Tmr_On[player] != 1 || h < 0 || h > 23 || m < 0 || m > 59)
        return -1;
    return ((h * 60 + m) - (hour * 60 + minute) + minutes_a_day) % minutes_a_day;
}

bool soundDueSoon(const Settings_Record& s, int player, int hour, int minute) {
    const int until = minutesUntilSound(s, player, hour, minute);
    return until == 0 || until == 1;
}
