#pragma once

#include "platform/monitor_layout.h"

// Monitor layouts in twips at 96 dpi (15 twips a pixel), the primary first, as xrandr makes them:
// a 1280 x 1024 primary beside, left of or above a 1024 x 768 second monitor.
namespace monitor_layouts {

inline QRect pixels(int x, int y, int width, int height) {
    return {x * 15, y * 15, width * 15, height * 15};
}

// A place in pixels, in twips.
inline QPoint px(int x, int y) {
    return {x * 15, y * 15};
}

// One 1024 x 768 screen.
inline const Monitors one{pixels(0, 0, 1024, 768)};
// The primary at 0, 0 and the second monitor right of it, their tops level.
inline const Monitors sideBySide{pixels(0, 0, 1280, 1024), pixels(1280, 0, 1024, 768)};
// The second monitor left of the primary, which so does not begin at the origin.
inline const Monitors leftOfPrimary{pixels(1024, 0, 1280, 1024), pixels(0, 0, 1024, 768)};
// The second monitor below the primary, their left edges level.
inline const Monitors stacked{pixels(0, 0, 1280, 1024), pixels(0, 1024, 1024, 768)};
// The primary alone, the second monitor gone.
inline const Monitors primaryAlone{pixels(0, 0, 1280, 1024)};

} // namespace monitor_layouts
