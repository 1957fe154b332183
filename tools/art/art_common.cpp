#include "art_common.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QSet>
#include <algorithm>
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
    if (QFontDatabase::addApplicationFont(path) < 0) {
        std::fprintf(stderr, "cannot load font %s\n", qPrintable(path));
        std::exit(1);
    }
    // A family holds several files; the file's own family and style name pick out its face
    // (the family's first style would give DejaVu Sans Book for every DejaVu Sans file).
    const QRawFont face(path, pixelSize);
    QFont f(face.familyName());
    f.setStyleName(face.styleName());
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

Ink textInk(const QFont& font, const QString& text) {
    // Room for any overhang of the glyphs around the pen's start.
    const int size = font.pixelSize();
    const QPoint pen(2 * size, 2 * size);
    QImage scratch =
        canvas(QFontMetrics(font).horizontalAdvance(text) + 4 * size, 4 * size, Qt::black);
    {
        QPainter painter(&scratch);
        preparePainter(painter);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(pen, text);
    }
    QRect bounds;
    for (int y = 0; y < scratch.height(); ++y)
        for (int x = 0; x < scratch.width(); ++x)
            if (qGray(scratch.pixel(x, y)) >= 128)
                bounds |= QRect(x, y, 1, 1);
    QImage mask = canvas(bounds.width(), bounds.height(), Qt::black);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qGray(scratch.pixel(bounds.x() + x, bounds.y() + y)) >= 128)
                mask.setPixel(x, y, qRgb(255, 255, 255));
    return {mask, bounds.translated(-pen)};
}

QFont fittedFont(const QString& fontFile, const QString& text, QSize box, int maxPixelSize) {
    for (int size = maxPixelSize; size > 4; --size) {
        const QFont candidate = font(fontFile, size);
        const QSize inked = textInk(candidate, text).bounds.size();
        if (inked.width() <= box.width() && inked.height() <= box.height())
            return candidate;
    }
    std::fprintf(stderr, "%s does not fit in %dx%d\n", qPrintable(text), box.width(), box.height());
    std::exit(1);
}

void stamp(QImage& target, const Ink& ink, QPoint topLeft, QRgb colour) {
    for (int y = 0; y < ink.mask.height(); ++y)
        for (int x = 0; x < ink.mask.width(); ++x)
            if (ink.mask.pixel(x, y) != qRgb(0, 0, 0) && target.valid(topLeft + QPoint(x, y)))
                target.setPixel(topLeft + QPoint(x, y), colour);
}

namespace {

// A small linear congruential generator: unlike std::uniform_int_distribution it gives the
// same numbers with every compiler, so the committed art can be drawn again bit for bit.
class Noise {
public:
    explicit Noise(quint32 seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<quint32>(n));
    }

private:
    quint32 state_;
};

} // namespace

void brushedMetal(QImage& image, const QRect& area, const QList<QRgb>& tones, quint32 seed) {
    Noise noise(seed);
    const int last = static_cast<int>(tones.size()) - 1;
    int rowTone = last / 2;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The tone of a row drifts slowly, so neighbouring rows look like one brushing stroke.
        if (noise.below(3) == 0)
            rowTone = std::clamp(rowTone + noise.below(3) - 1, 0, last);
        for (int x = area.left(); x <= area.right();) {
            const bool streak = noise.below(3) == 0;
            const int run = streak ? 3 + noise.below(12) : 8 + noise.below(40);
            const int tone =
                streak ? std::clamp(rowTone + (noise.below(2) ? 1 : -1), 0, last) : rowTone;
            for (int end = std::min(x + run, area.right() + 1); x < end; ++x)
                image.setPixel(x, y, tones[tone]);
        }
    }
}

void bevelRing(QImage& image, const QRect& rect, QRgb topLeft, QRgb bottomRight) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
        image.setPixel(x, rect.top(), topLeft);
        image.setPixel(x, rect.bottom(), bottomRight);
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        image.setPixel(rect.left(), y, topLeft);
        image.setPixel(rect.right(), y, bottomRight);
    }
}

QImage metalButton(QSize size, const QString& caption, const QFont& face, bool pressed,
                   quint32 seed, bool captionShiftRight) {
    QImage image = canvas(size.width(), size.height(), Qt::black);
    brushedMetal(image, image.rect(), pressed ? pressedMetal : lightMetal, seed);
    const QRect outer = image.rect();
    if (pressed) {
        bevelRing(image, outer, bevelGrey, bevelWhite);
        bevelRing(image, outer.adjusted(1, 1, -1, -1), bevelDark, bevelLight);
    } else {
        bevelRing(image, outer, bevelWhite, bevelDark);
        bevelRing(image, outer.adjusted(1, 1, -1, -1), bevelLight, bevelGrey);
    }
    // The caption's ink is centred across, and its capitals up and down, so that captions with
    // and without descenders stand on the same baseline; a pressed button moves it down and right.
    const Ink ink = textInk(face, caption);
    const QRect capital = textInk(face, QStringLiteral("H")).bounds;
    const int baseline = (size.height() - capital.height()) / 2 - capital.top();
    QPoint topLeft((size.width() - ink.bounds.width()) / 2, baseline + ink.bounds.top());
    if (pressed)
        topLeft += QPoint(captionShiftRight ? 1 : 0, 1);
    stamp(image, ink, topLeft, qRgb(0, 0, 0));
    return image;
}

} // namespace art
