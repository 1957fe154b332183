#include "art_common.h"

#include <QFontDatabase>
#include <QSet>
#include <cstdio>
#include <cstdlib>

namespace art {

QImage canvas(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QFont font(const QString& fontFile, int pixelSize) {
    const QString path = QStringLiteral("/usr/share/fonts/truetype/") + fontFile;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        std::fprintf(stderr, "cannot load font %s\n", qPrintable(path));
        std::exit(1);
    }
    QFont f(QFontDatabase::applicationFontFamilies(id).value(0));
    f.setStyleName(QFontDatabase::applicationFontFamilies(id).isEmpty()
                       ? QString()
                       : QFontDatabase::styles(f.family()).value(0));
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void preparePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

int colourCount(const QImage& image) {
    QSet<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y));
    return static_cast<int>(colours.size());
}

void save(const QImage& image, const QDir& artRoot, const QString& relativePath, int maxColours) {
    const int colours = colourCount(image);
    if (colours > maxColours) {
        std::fprintf(stderr, "%s has %d colours, at most %d allowed\n", qPrintable(relativePath),
                     colours, maxColours);
        std::exit(1);
    }
    const QString path = artRoot.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace art
