#pragma once

#include <QFont>
#include <QImage>

// The dialog's fields set their text as tall as the captions beside them. The captions are
// bitmaps: their capitals are the same number of pixels high at any dpi (in device pixels twice
// that on a screen of ratio 2, where the 2x drawing is shown), so the fields' font is sized in
// pixels from the art; a size in points would follow the dpi instead.

// The height of the ink of a caption drawn on the background colour (the capitals' height when
// the caption has no descenders).
int captionInkHeight(const QImage& caption, QRgb background);

// The pixel size at which a face whose capitals are capHeightPerPixel of its pixel size has
// capitals capHeight pixels high.
int pixelSizeForCapHeight(int capHeight, qreal capHeightPerPixel);

// The font at the pixel size whose capitals are capHeight pixels high.
QFont fontWithCapHeight(QFont font, int capHeight);
