#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The monitors of the desktop as rectangles in twips, in the desktop's coordinates (the X root
// window's: its origin is the top left corner of the whole desktop), the primary monitor first.
using Monitors = QList<QRect>;

// The monitor a window stands on: the one holding its centre, else the one holding most of it;
// -1 when no monitor shows any of it.
int monitorHolding(const Monitors& monitors, QRect window);

// The monitor holding a point, else the one nearest to it; -1 only when there are no monitors.
int monitorAt(const Monitors& monitors, QPoint point);

// Whether every part of the window is on some monitor.
bool whollyShown(const Monitors& monitors, QRect window);

// From the desktop's origin to the rightmost and the lowest monitor edge.
QSize desktopExtent(const Monitors& monitors);

// The primary monitor, or an empty one at the origin when none is known.
QRect primaryMonitor(const Monitors& monitors);
