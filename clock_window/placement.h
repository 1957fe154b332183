#pragma once

#include "timekeeping/settings_record.h"

#include <QPoint>
#include <QSize>

// Where the clock starts: the saved position scaled to the current screen and pulled inside its
// bottom, right and top edges; (0, 0) when no position is saved. `current` is where the window
// stands when the saved screen size cannot be used for scaling. All values in twips.
QPoint startPlacement(const Settings_Record& saved, QSize screen, QSize window, QPoint current);

// Where a window (the clock, an open panel or about window) goes when the screen changes size
// from `before` to `after`: it stays while it stands wholly inside, and goes where a start would
// put it otherwise, its place scaled from the old screen and pulled inside. All in twips.
QPoint placementAfterScreenChange(QPoint topLeft, QSize window, QSize before, QSize after);

// The command panel's top left corner for a right press at `pointer` (screen twips): flush with
// the bottom edge when it would stick out there, and, when keepInsideRight, flush with the right
// edge likewise.
QPoint panelPosition(QPoint pointer, QSize panel, QSize screen, bool keepInsideRight);
