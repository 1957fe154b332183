#include "clock_window/placement.h"

#include "timekeeping/saved_place.h"

#include <QRect>
#include <cmath>

namespace {

// The window pulled inside the screen's bottom, right and top edges, in that order.
QPoint pulledInside(double left, double top, QSize screen, QSize window) {
    const double lowest = screen.height() - window.height();
    const double rightmost = screen.width() - window.width();
    if (lowest < top)
        top = lowest;
    if (rightmost < left)
        left = rightmost;
    // A damaged or hand-edited file can give a negative position (a negative top, or a negative
    // saved screen size); no mouse could reach the clock there.
    if (top < 0)
        top = 0;
    if (left < 0)
        left = 0;
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

} // namespace

QPoint startPlacement(const Settings_Record& saved, QSize screen, QSize window, QPoint current) {
    if (!hasSavedPosition(saved))
        return {0, 0};

    // Floating point keeps the position relative to the screen; a saved size of 0 gives no
    // ratio, and the window stays where it is.
    double left = current.x();
    double top = current.y();
    if (saved.Scr_Width != 0 && saved.Scr_Height != 0) {
        left = static_cast<double>(screen.width()) / saved.Scr_Width * saved.Pos_Left;
        top = static_cast<double>(screen.height()) / saved.Scr_Height * saved.Pos_Top;
    }

    return pulledInside(left, top, screen, window);
}

QPoint placementAfterScreenChange(QPoint topLeft, QSize window, QSize before, QSize after) {
    if (QRect(QPoint(0, 0), after).contains(QRect(topLeft, window)))
        return topLeft;
    double left = topLeft.x();
    double top = topLeft.y();
    if (before.width() > 0 && before.height() > 0) {
        left = static_cast<double>(after.width()) / before.width() * topLeft.x();
        top = static_cast<double>(after.height()) / before.height() * topLeft.y();
    }
    return pulledInside(left, top, after, window);
}

QPoint panelPosition(QPoint pointer, QSize panel, QSize screen, bool keepInsideRight) {
    QPoint topLeft = pointer;
    if (screen.height() < pointer.y() + panel.height())
        topLeft.setY(screen.height() - panel.height());
    if (keepInsideRight && screen.width() < pointer.x() + panel.width())
        topLeft.setX(screen.width() - panel.width());
    return topLeft;
}
