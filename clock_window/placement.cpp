#include "clock_window/placement.h"

#include <cmath>

namespace {

bool hasSavedPosition(const Settings_Record& saved) {
    return saved.Pos_Left >= 1 && saved.Pos_Left <= 65500;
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

QPoint panelPosition(QPoint pointer, QSize panel, QSize screen, bool keepInsideRight) {
    QPoint topLeft = pointer;
    if (screen.height() < pointer.y() + panel.height())
        topLeft.setY(screen.height() - panel.height());
    if (keepInsideRight && screen.width() < pointer.x() + panel.width())
        topLeft.setX(screen.width() - panel.width());
    return topLeft;
}
