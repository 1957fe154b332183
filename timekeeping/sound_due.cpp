#include "timekeeping/sound_due.h"

#include "platform/sound_player.h"

#include <algorithm>

namespace {

constexpr int minutes_a_day = 24 * 60;

// Sound_Held's values.
constexpr std::uint8_t held_nothing = 0;
constexpr std::uint8_t held_file = 1;      // the file the settings name
constexpr std::uint8_t held_unsettled = 2; // to be settled: what it holds may be another sound

// A sound still playing is kept to its end, whatever the player holds: it counts as held, and
// the first tick after it ended settles the player.
bool keptWhilePlaying(Mdl1& m, int player) {
    if (!m.player(player).playing())
        return false;
    if (m.Sound_Held[player] == held_nothing)
        m.Sound_Held[player] = held_unsettled; // an announcement the ticks did not see coming
    return true;
}

// Reopens the player with its settings' file when wanted, with no file when not, unless it
// holds that already.
void hold(Mdl1& m, int player, bool wanted) {
    if (!m.services.MMControl[player] || keptWhilePlaying(m, player))
        return;
    const std::uint8_t now = wanted ? held_file : held_nothing;
    if (m.Sound_Held[player] == now)
        return;
    reopen(m.player(player), wanted ? m.settings.Wave_File[player] : QString());
    m.Sound_Held[player] = now;
}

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

int lastQuietMinute(const Mdl1& m, int hour, int minute) {
    const bool anyHeld = std::any_of(m.Sound_Held.begin(), m.Sound_Held.end(),
                                     [](std::uint8_t held) { return held != held_nothing; });
    if (m.Opt_Holds_Sounds == 1 || anyHeld || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return minute;
    int last = 59;
    for (int player = 0; player < 4; ++player) {
        int until = minutesUntilSound(m.settings, player, hour, minute);
        if (until == 0) // it sounds now: next at the next full hour, or a day later
            until = player == 3 ? 60 : minutes_a_day;
        // Its minute and the one before, which decodes it, are not quiet.
        if (until > 0)
            last = std::min(last, minute + until - 2);
    }
    return std::max(last, minute);
}

void holdSoundsDue(Mdl1& m, int hour, int minute) {
    if (m.Opt_Holds_Sounds == 1)
        return;
    for (int i = 0; i < 4; ++i)
        hold(m, i, soundDueSoon(m.settings, i, hour, minute));
}

void holdAllSounds(Mdl1& m) {
    m.Opt_Holds_Sounds = 1;
    for (int i = 0; i < 4; ++i)
        hold(m, i, true);
}

void holdSoundsDueAfresh(Mdl1& m, int hour, int minute) {
    m.Opt_Holds_Sounds = 0;
    m.Sound_Held.fill(held_unsettled);
    holdSoundsDue(m, hour, minute);
}
