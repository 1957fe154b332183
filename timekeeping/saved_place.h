#pragma once

#include "platform/monitor_layout.h"
#include "timekeeping/settings_record.h"

#include <QRect>
#include <QSize>
#include <cstdint>

// Whether the record holds a place for the clock. A left of 1 to 65500 twips is one, as it
// always was; a left below 1 is none. A left beyond 65500 is one only when it lies inside the
// screen width saved with it, as a left the program stored on a desktop that wide does; any
// other left beyond 65500 is none.
bool hasSavedPosition(const Settings_Record& saved);

// The left edge as it is stored: a clock at (or past) the left edge is stored at 1 twip, still
// pixel 0, so that the next start reads it as a place.
std::int32_t leftToStore(int leftTwips);

// The screen size stored with the clock's place (Scr_Width, Scr_Height). The place itself is
// always in the desktop's coordinates. On the primary monitor, when that begins at the desktop's
// origin, it is the primary's size: the one screen a reader of one screen knows, and what a file
// saved on one monitor always held. Anywhere else it is the desktop's extent, which the left
// always lies inside (so every reader takes it as a place) and which a reader of one screen
// scales down onto its screen. A start restores the place exactly when the clock would lie
// wholly on the monitors there and this gives the size saved with it (the monitors are those of
// the save, as far as the record can tell).
QSize screenSizeToStore(QRect clock, const Monitors& monitors);
