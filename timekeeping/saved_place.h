#pragma once

#include "timekeeping/settings_record.h"

#include <cstdint>

// Whether the record holds a place for the clock. A left of 1 to 65500 twips is one, as it
// always was; a left below 1 is none. A left beyond 65500 is one only when it lies inside the
// screen width saved with it, as a left the program stored on a desktop that wide does; any
// other left beyond 65500 is none.
bool hasSavedPosition(const Settings_Record& saved);

// The left edge as it is stored: a clock at (or past) the left edge is stored at 1 twip, still
// pixel 0, so that the next start reads it as a place.
std::int32_t leftToStore(int leftTwips);
