#pragma once

#include "sprite_window/sprite_store.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

// The art comes in two drawings, "<name>.bmp" for ordinary screens and "<name>@2x.bmp" at twice
// the size for high-dpi ones; a sprite carries the 2x drawing only while some screen needs it,
// and painting picks the one that suits the screen the window is on at that moment, so a window
// moved to another screen repaints in the other drawing.

// Which drawing a device of this device-pixel ratio shows, and whether it must be scaled
// smoothly (when the ratio is not a whole multiple of the drawing's).
struct Art_Choice {
    int ratio;
    bool smooth;
};
Art_Choice artFor(qreal deviceRatio);

// Whether any of the screens has a device-pixel ratio above 1, so that the 2x drawings are
// worth holding.
bool screensWantFineArt();

// The embedded bitmap at ":/art/...", read straight from the program's resources: no image
// reader, so Qt looks for none of its image format plugins. The art a start draws is embedded
// uncompressed and packed (see CMakeLists.txt): its image is the program's own bytes, and a
// pixmap made from it shares them, so reading it decompresses, decodes and copies nothing.
// At device-pixel ratio 1 whatever the name says; a null image when there is no such file.
QImage readBitmap(const QString& path);

// ":/art/clock_window/Days_3.bmp" -> the 1x drawing, and the 2x one when withFine and there is
// one. Read through QImage: a pixmap loaded from a file would go to QPixmapCache, whose flush
// timer wakes the idle program 30 s later.
Sprite loadSprite(const QString& name, const QString& path, bool withFine);

// Draws the sprite at its 1x size with its top left corner at topLeft, in the drawing that
// suits the painter's device.
void drawSprite(QPainter& painter, QPoint topLeft, const Sprite& sprite);

// Puts the sprite into an image at topLeft (in 1x pixels) exactly as drawSprite would paint it,
// by copying the drawing's rows, where that is what painting it would come to: the drawing that
// suits the image at its own size, inside the image, in the image's pixel format (or opaque onto
// premultiplied alpha, as X11 backing stores hold windows). Returns
// false, having changed nothing, where it is not.
bool copySprite(QImage& target, QPoint topLeft, const Sprite& sprite);
