#include "timekeeping/sound_due.h"

#include "platform/sound_player.h"

namespace {

constexpr int minutes_a_day = 24 * 60;
constexpr int held_after_sounding = 15; // minutes

// afresh: reopened even when held already, with the file the settings name now.
void hold(Mdl1& m, int player, bool wanted, bool afresh = false) {
    if (!m.services.MMControl[player] || (!afresh && (m.Sound_Held[player] == 1) == wanted))
        return;
    reopen(m.player(player), wanted ? m.settings.Wave_File[player] : QString());
    m.Sound_Held[player] = wanted ? 1 : 0;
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

bool soundWorthHolding(const Settings_Record& s, int player, int hour, int minute) {
    if (soundDueSoon(s, player, hour, minute))
        return true;
    const int until = minutesUntilSound(s, player, hour, minute);
    const int period = player == 3 ? 60 : minutes_a_day;
    return until > 0 && period - until < held_after_sounding;
}

void holdSoundsDue(Mdl1& m, int hour, int minute) {
    for (int i = 0; i < 4; ++i)
        hold(m, i, soundWorthHolding(m.settings, i, hour, minute));
}

void holdAllSounds(Mdl1& m) {
    for (int i = 0; i < 4; ++i)
        hold(m, i, true);
}

void holdSoundsDueAfresh(Mdl1& m, int hour, int minute) {
    for (int i = 0; i < 4; ++i)
        hold(m, i, soundWorthHolding(m.settings, i, hour, minute), true);
}
