#pragma once

#include "timekeeping/mdl1.h"
#include "timekeeping/settings_record.h"

// When each player's sound can next be heard, from the settings and the minute the clock shows;
// the program decodes a sound only shortly before that and gives it back after it played, so
// that what it holds at rest does not grow with the size of the alarm files.

// Whole minutes from hour:minute to the next minute at which player (0 to 2: timers 1 to 3, 3:
// the time signal) sounds: 0 when it sounds at this very minute, at most 1439 for an alarm and
// 60 for the time signal; -1 when it is switched off or set to a time no clock shows.
int minutesUntilSound(const Settings_Record& s, int player, int hour, int minute);

// Whether the player's sound is worth holding decoded at hour:minute: it sounds at this minute
// or the next one, which leaves a whole minute to decode it before it is due.
bool soundDueSoon(const Settings_Record& s, int player, int hour, int minute);

// At each tick: decodes each player's sound that is due soon and not held yet (reopened with its
// file), and gives back each held one that is not (reopened with no file), so that at rest the
// program holds no sound. A player that still plays keeps its sound (giving it back would cut
// it): it is settled at the first tick after its sound ended. While the options dialog holds
// every sound, nothing changes. Sound_Held says which players hold theirs.
void holdSoundsDue(Mdl1& m, int hour, int minute);

// The last minute of this hour up to which the minutes after hour:minute need nothing but their
// digits shown: in none does a sound start, get decoded ahead or wait to be given back, and the
// options dialog does not hold the sounds. hour:minute itself when the next minute needs more.
// A change of the settings or of what the players hold makes it out of date.
int lastQuietMinute(const Mdl1& m, int hour, int minute);

// Every player decodes its sound now and keeps it until holdSoundsDueAfresh: the options
// dialog's test buttons play at once.
void holdAllSounds(Mdl1& m);

// After the options dialog, whose edits may have named other files: as holdSoundsDue, every
// player reopened with the file the settings name now (an unchanged file is not decoded again);
// one that still plays (a test button, an alarm) plays on and is settled once it has ended.
void holdSoundsDueAfresh(Mdl1& m, int hour, int minute);
