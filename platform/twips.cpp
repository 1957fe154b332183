/*
 * Converts between twips and pixels, rounding where the result is not whole.
 */
#include "platform/twips.h"

#include <cmath>

namespace twips {

int perPixel(double logicalDpi) {
    // Without a usable dpi the screen counts as 96 dpi: 1440 / 96 = 15.
    if (logicalDpi <= 0)
        return 15;
    return static_cast<int>(std::lround(per_inch / logicalDpi));
}

int toPixels(int twipValue, int twipsPerPixel) {
    // At 15 twips a pixel, 22 gives 1.47 and so 1, 23 gives 1.53 and so 2.
    return static_cast<int>(std::lround(static_cast<double>(twipValue) / twipsPerPixel));
}

int fromPixels(int pixels, int twipsPerPixel) {
    return pixels * twipsPerPixel;
}

QPoint fromPixels(QPointF pixels, int twipsPerPixel) {
    return {static_cast<int>(std::lround(pixels.x() * twipsPerPixel)),
            static_cast<int>(std::lround(pixels.y() * twipsPerPixel))};
}

} // namespace twips
