/*
 * Sizes a font from a picture: the ink height measured here is the cap height the font is then
 * scaled to.
 */
#include "options_dialog/field_font.h"

#include <QFontMetricsF>
#include <cmath>

int captionInkHeight(const QImage& caption, QRgb background) {
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x)
            if (caption.pixel(x, y) != background) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    // Both end rows count: ink from row 2 to row 10 is 9 high.
    return top < 0 ? 0 : bottom - top + 1;
}

int pixelSizeForCapHeight(int capHeight, qreal capHeightPerPixel) {
    return static_cast<int>(std::lround(capHeight / capHeightPerPixel));
}

QFont fontWithCapHeight(QFont font, int capHeight) {
    constexpr int reference = 100;
    font.setPixelSize(reference);
    const qreal perPixel = QFontMetricsF(font).capHeight() / reference;
    // With capitals 70 high at size 100, a height of 9 gives 12.86, so 13.
    font.setPixelSize(pixelSizeForCapHeight(capHeight, perPixel));
    return font;
}
