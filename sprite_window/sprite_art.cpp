#include "sprite_window/sprite_art.h"

#include "sprite_window/bitmap_file.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QResource>
#include <QScreen>
#include <algorithm>
#include <cmath>

Art_Choice artFor(qreal deviceRatio) {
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
    return decodeBitmap(file.uncompressedData());
}

Sprite loadSprite(const QString& name, const QString& path, bool withFine) {
    Sprite sprite{name, QPixmap::fromImage(readBitmap(path))};
    if (!withFine)
        return sprite;
    QString finePath = path;
    finePath.insert(path.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    sprite.fine = QPixmap::fromImage(readBitmap(finePath));
    sprite.fine.setDevicePixelRatio(2);
    return sprite;
}

void drawSprite(QPainter& painter, QPoint topLeft, const Sprite& sprite) {
    const Art_Choice choice = artFor(painter.device()->devicePixelRatioF());
    const QPixmap& art = choice.ratio == 2 && !sprite.fine.isNull() ? sprite.fine : sprite.pixmap;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, choice.smooth);
    painter.drawPixmap(QRectF(topLeft, sprite.pixmap.deviceIndependentSize()), art,
                       QRectF(art.rect()));
}
