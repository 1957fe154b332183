#include "clock_window/placement.h"

#include "timekeeping/saved_place.h"

#include <QRect>
#include <cmath>
#include <limits>

namespace {

// The window pulled inside the monitor's bottom, right, top and left edges, in that order.
QPoint pulledInside(double left, double top, QRect monitor, QSize window) {
    const double lowest = monitor.y() + monitor.height() - window.height();
    const double rightmost = monitor.x() + monitor.width() - window.width();
    if (lowest < top)
        top = lowest;
    if (rightmost < left)
        left = rightmost;
    // A damaged or hand-edited file can give a negative position (a negative top, or a negative
    // saved screen size); no mouse could reach the clock there.
    if (top < monitor.y())
        top = monitor.y();
    if (left < monitor.x())
        left = monitor.x();
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

// Whether the saved place is one the monitors show wholly, saved with the screen size a save
// there would store now.
bool comesBackExactly(const Settings_Record& saved, const Monitors& monitors, QSize window) {
    constexpr int most = std::numeric_limits<int>::max();
    // A damaged file's place so far out that its far edge has no number lies on no monitor.
    if (saved.Pos_Left > most - window.width() || saved.Pos_Top > most - window.height())
        return false;
    const QRect place(saved.Pos_Left, saved.Pos_Top, window.width(), window.height());
    return whollyShown(monitors, place) &&
           screenSizeToStore(place, monitors) == QSize(saved.Scr_Width, saved.Scr_Height);
}

} // namespace

QPoint startPlacement(const Settings_Record& saved, const Monitors& monitors, QSize window,
                      QPoint current) {
    const QRect primary = primaryMonitor(monitors);
    if (!hasSavedPosition(saved))
        return primary.topLeft();

    if (comesBackExactly(saved, monitors, window))
        return {saved.Pos_Left, saved.Pos_Top};

    // Floating point keeps the position relative to the screen; a saved size of 0 gives no
    // ratio, and the window stays where it is.
    double left = current.x();
    double top = current.y();
    if (saved.Scr_Width != 0 && saved.Scr_Height != 0) {
        left =
            primary.x() + static_cast<double>(primary.width()) / saved.Scr_Width * saved.Pos_Left;
        top =
            primary.y() + static_cast<double>(primary.height()) / saved.Scr_Height * saved.Pos_Top;
    }
    return pulledInside(left, top, primary, window);
}

QPoint placementAfterScreenChange(QPoint topLeft, QSize window, const Monitors& before,
                                  const Monitors& after) {
    const QRect placed(topLeft, window);
    if (whollyShown(after, placed))
        return topLeft;

    const int stoodOn = monitorHolding(before, placed);
    const QRect from = stoodOn >= 0 ? before[stoodOn] : primaryMonitor(before);
    QRect to = primaryMonitor(after);
    for (const QRect& monitor : after) {
        if (monitor.topLeft() == from.topLeft()) {
            to = monitor;
            break;
        }
    }

    double left = topLeft.x();
    double top = topLeft.y();
    if (from.width() > 0 && from.height() > 0) {
        left = to.x() + static_cast<double>(to.width()) / from.width() * (topLeft.x() - from.x());
        top = to.y() + static_cast<double>(to.height()) / from.height() * (topLeft.y() - from.y());
    }
    return pulledInside(left, top, to, window);
}

QPoint panelPosition(QPoint pointer, QSize panel, const Monitors& monitors, bool keepInsideRight) {
    const int under = monitorAt(monitors, pointer);
    const QRect monitor = under >= 0 ? monitors[under] : primaryMonitor(monitors);
    const int bottom = monitor.y() + monitor.height();
    const int right = monitor.x() + monitor.width();
    QPoint topLeft = pointer;
    if (bottom < pointer.y() + panel.height())
        topLeft.setY(bottom - panel.height());
    if (keepInsideRight && right < pointer.x() + panel.width())
        topLeft.setX(right - panel.width());
    return topLeft;
}
