/*
 * Loads sprites from the program's resources and puts them on a painter's device or straight into
 * an image. loadSprite reads the drawings through readBitmap; drawSprite and copySprite both
 * choose between them by artFor, so the two agree on the drawing for a given ratio. copySprite
 * handles only the unscaled case and otherwise leaves the painting to its caller.
 */
#include "sprite_window/sprite_art.h"

#include "sprite_window/bitmap_file.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QResource>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>

Art_Choice artFor(qreal deviceRatio) {
    // A ratio of 1.5 takes the 2x drawing, smoothed as fmod(1.5, 2) is 1.5; 2 takes it unsmoothed;
    // 3 smooths it, the remainder being 1.
    const int ratio = deviceRatio > 1 ? 2 : 1;
    return {ratio, std::fmod(deviceRatio, ratio) != 0};
}

bool screensWantFineArt() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [](const QScreen* screen) { return screen->devicePixelRatio() > 1; });
}

QImage readBitmap(const QString& path) {
    const QResource file(path);
    if (!file.isValid())
        return {};
    // A file embedded uncompressed lies in the program for as long as it runs.
    if (file.compressionAlgorithm() == QResource::NoCompression)
        return bitmapInPlace(file.uncompressedData());
    // The expanded data is a temporary that ends with this statement, so its pixels must be copied
    // out.
    return decodeBitmap(file.uncompressedData());
}

Sprite loadSprite(const QString& name, const QString& path, bool withFine) {
    Sprite sprite{name, QPixmap::fromImage(readBitmap(path))};
    if (!withFine)
        return sprite;
    QString finePath = path;
    finePath.insert(path.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    // With no such file this stays null, and drawing falls back to the 1x pixmap.
    sprite.fine = QPixmap::fromImage(readBitmap(finePath));
    sprite.fine.setDevicePixelRatio(2);
    return sprite;
}

void drawSprite(QPainter& painter, QPoint topLeft, const Sprite& sprite) {
    const Art_Choice choice = artFor(painter.device()->devicePixelRatioF());
    const QPixmap& art = choice.ratio == 2 && !sprite.fine.isNull() ? sprite.fine : sprite.pixmap;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, choice.smooth);
    // The target size comes from the 1x drawing and the source is in the art's own pixels, so
    // either drawing fills the same area.
    painter.drawPixmap(QRectF(topLeft, sprite.pixmap.deviceIndependentSize()), art,
                       QRectF(art.rect()));
}

bool copySprite(QImage& target, QPoint topLeft, const Sprite& sprite) {
    const Art_Choice choice = artFor(target.devicePixelRatio());
    const QPixmap& art = choice.ratio == 2 && !sprite.fine.isNull() ? sprite.fine : sprite.pixmap;
    const QImage pixels = art.toImage(); // shares the pixmap's pixels
    // From 1x pixels to the image's own: (10, 5) at ratio 2 becomes (20, 10).
    const QRect into(topLeft * choice.ratio, pixels.size());
    // Opaque pixels are the same words in the premultiplied format of a backing store with alpha.
    const bool sameWords = pixels.format() == target.format() ||
                           (pixels.format() == QImage::Format_RGB32 &&
                            target.format() == QImage::Format_ARGB32_Premultiplied);
    // The size test also turns away a 1x drawing standing in at ratio 2, which would need scaling.
    if (choice.smooth || !sameWords ||
        pixels.size() != sprite.pixmap.deviceIndependentSize().toSize() * choice.ratio ||
        !target.rect().contains(into))
        return false;
    // bits() once: each scanLine() would look again whether the image must detach.
    const int pixelBytes = pixels.depth() / 8;
    // Without the stride's padding, so nothing right of the sprite is overwritten.
    const qsizetype rowBytes = qsizetype(pixels.width()) * pixelBytes;
    const qsizetype toStride = target.bytesPerLine();
    const qsizetype fromStride = pixels.bytesPerLine();
    uchar* to = target.bits() + into.top() * toStride + into.left() * pixelBytes;
    const uchar* from = pixels.constBits();
    for (int y = into.height(); y > 0; --y, to += toStride, from += fromStride)
        std::memcpy(to, from, rowBytes);
    return true;
}
