/*
 * Decides whether a stored left edge counts as a place, and which left and screen size a save
 * records.
 */
#include "timekeeping/saved_place.h"

namespace {

constexpr std::int32_t highestPlainLeft = 65500;

} // namespace

bool hasSavedPosition(const Settings_Record& saved) {
    if (saved.Pos_Left < 1)
        return false;
    // A left of 70000 passes with a saved width of 76800, but not with 57600.
    return saved.Pos_Left <= highestPlainLeft || saved.Pos_Left < saved.Scr_Width;
}

std::int32_t leftToStore(int leftTwips) {
    return leftTwips < 1 ? 1 : leftTwips;
}

QSize screenSizeToStore(QRect clock, const Monitors& monitors) {
    const QRect primary = primaryMonitor(monitors);
    if (monitorHolding(monitors, clock) == 0 && primary.topLeft() == QPoint(0, 0))
        return primary.size();
    return desktopExtent(monitors);
}
