/*
 * Answers questions about a list of monitor rectangles: which one holds a window or a point,
 * whether a window is fully visible, and how far the desktop reaches. The lookups return an index
 * into the list, or -1 for none.
 */
#include "platform/monitor_layout.h"

#include <QRegion>
#include <cstdint>
#include <limits>

namespace {

// How far a point is from a rectangle, squared; 0 inside (the right and bottom edges count as
// inside, as a window flush with them is).
std::int64_t distanceSquared(QRect area, QPoint point) {
    const auto gap = [](int value, int low, int high) -> std::int64_t {
        if (value < low)
            return low - value;
        if (value > high)
            return value - high;
        return 0;
    };
    // The edge is x plus width, because QRect::right() lies one less.
    const std::int64_t dx = gap(point.x(), area.x(), area.x() + area.width());
    const std::int64_t dy = gap(point.y(), area.y(), area.y() + area.height());
    return dx * dx + dy * dy;
}

} // namespace

int monitorHolding(const Monitors& monitors, QRect window) {
    const QPoint centre(window.x() + window.width() / 2, window.y() + window.height() / 2);
    for (int i = 0; i < monitors.size(); ++i) {
        if (monitors[i].contains(centre))
            return i;
    }
    // With the centre off every monitor, the largest shared area wins. An empty intersection has
    // area 0 and never beats the start value, so a window touching none gives -1.
    int best = -1;
    std::int64_t bestArea = 0;
    for (int i = 0; i < monitors.size(); ++i) {
        const QRect shared = monitors[i].intersected(window);
        const std::int64_t area = std::int64_t{shared.width()} * shared.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

// Falls back to the nearest monitor, so only an empty list gives -1.
int monitorAt(const Monitors& monitors, QPoint point) {
    int best = -1;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < monitors.size(); ++i) {
        if (monitors[i].contains(point))
            return i;
        const std::int64_t distance = distanceSquared(monitors[i], point);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool whollyShown(const Monitors& monitors, QRect window) {
    // Subtracting each monitor in turn lets a window that spans two adjoining ones count as shown.
    QRegion hidden(window);
    for (const QRect& monitor : monitors)
        hidden -= QRegion(monitor);
    return hidden.isEmpty();
}

QSize desktopExtent(const Monitors& monitors) {
    QSize extent(0, 0);
    for (const QRect& monitor : monitors)
        extent =
            extent.expandedTo(QSize(monitor.x() + monitor.width(), monitor.y() + monitor.height()));
    return extent;
}

QRect primaryMonitor(const Monitors& monitors) {
    return monitors.isEmpty() ? QRect(0, 0, 0, 0) : monitors.first();
}
