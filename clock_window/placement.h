#pragma once

#include "platform/monitor_layout.h"
#include "timekeeping/settings_record.h"

#include <QPoint>
#include <QSize>

// Where the clock starts. A place that the monitors show wholly, saved with the screen size a
// save there would store now (screenSizeToStore), comes back exactly. Any other saved place is
// scaled from the saved screen onto the primary monitor and pulled inside its bottom, right, top
// and left edges; no saved place is the primary's top left corner. `current` is where the window
// stands when the saved screen size cannot be used for scaling. All values in twips.
QPoint startPlacement(const Settings_Record& saved, const Monitors& monitors, QSize window,
                      QPoint current);

// Where a window (the clock, an open panel or about window) goes when the monitors change from
// `before` to `after`: it stays while the monitors show it wholly. Otherwise its place on the
// monitor it stood on is scaled onto that monitor as it is now (the one with the same top left
// corner), or onto the primary when that monitor is gone, and pulled inside. All in twips.
QPoint placementAfterScreenChange(QPoint topLeft, QSize window, const Monitors& before,
                                  const Monitors& after);

// The command panel's top left corner for a right press at `pointer` (desktop twips): flush with
// the bottom edge of the monitor under the pointer when it would stick out there, and, when
// keepInsideRight, flush with that monitor's right edge likewise.
QPoint panelPosition(QPoint pointer, QSize panel, const Monitors& monitors, bool keepInsideRight);
