/*
 * Draws text, brushed metal and bevels pixel by pixel into opaque RGB32 pictures and writes them
 * out as BMP files. Text passes through three steps: font loads a face, textInk renders it once on
 * a scratch picture and crops it to a two-colour mask, and stamp copies that mask in the wanted
 * colour. metalButton joins these with brushedMetal and bevelRing. No function reports an error to
 * its caller: a font that cannot be loaded, a text that fits at no size, too many colours or a
 * failed write ends the program with status 1. The set of loaded fonts is the one thing kept
 * between calls.
 */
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
    // RGB32 has no transparency and pixel() returns it with full alpha, so its pixels can be
    // compared directly with qRgb values, as stamp does.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QFont font(const QString& fontFile, int pixelSize) {
    const QString path = QStringLiteral("/usr/share/fonts/truetype/") + fontFile;
    static QSet<QString> loaded;
    // Each file is registered once per run; fittedFont asks for the same file again at every size
    // it tries.
    if (!loaded.contains(path) && QFontDatabase::addApplicationFont(path) < 0) {
        std::fprintf(stderr, "cannot load font %s\n", qPrintable(path));
        std::exit(1);
    }
    loaded.insert(path);
    // A family holds several files; the file's own family and style name pick out its face
    // (the family's first style would give DejaVu Sans Book for every DejaVu Sans file).
    const QRawFont face(path, pixelSize);
    QFont f(face.familyName());
    f.setStyleName(face.styleName());
    // Set in pixels, not points, so the size does not depend on the screen's resolution; textInk
    // also reads it back through pixelSize(), which is -1 for a font sized in points.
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

QString atScale(const QString& relativePath, int scale) {
    if (scale == 1)
        return relativePath;
    // Splits at the last dot, so the path needs a file extension.
    const int dot = static_cast<int>(relativePath.lastIndexOf(QLatin1Char('.')));
    return relativePath.left(dot) + QStringLiteral("@%1x").arg(scale) + relativePath.mid(dot);
}

void fill(QImage& image, const QRect& area, QRgb colour, int scale) {
    // Scales position and size, not the corners: columns 13 to 103 are 91 wide, so at scale 2 they
    // become 26 to 207. Nothing is clipped, so the area must lie inside the picture.
    const QRect fine(area.topLeft() * scale, area.size() * scale);
    for (int y = fine.top(); y <= fine.bottom(); ++y)
        for (int x = fine.left(); x <= fine.right(); ++x)
            image.setPixel(x, y, colour);
}

void save(const QImage& image, const QDir& artRoot, const QString& relativePath, int maxColours) {
    // Counted before the folder or file is touched, so a refused picture leaves nothing behind.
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
        // The painter lives in its own block so that drawing has ended before the pixels are read
        // below.
        QPainter painter(&scratch);
        preparePainter(painter);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(pen, text);
    }
    // Starts null, and uniting a null rectangle with a pixel gives that pixel, so the first ink
    // found sets the bounds. A text without ink, such as a space, ends with an empty mask, and
    // stamp then paints nothing.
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
    // Moves the bounds from scratch coordinates to the pen's: at size 10 the pen is at row 20, so
    // ink on rows 13 to 19 gets top -7 and bottom -1.
    return {mask, bounds.translated(-pen)};
}

QFont fittedFont(const QString& fontFile, const QString& text, QSize box, int maxPixelSize) {
    // Counts down, so the first size that fits is the largest; 5 is the smallest tried. The ink is
    // measured, not the advance or line height.
    for (int size = maxPixelSize; size > 4; --size) {
        const QFont candidate = font(fontFile, size);
        const QSize inked = textInk(candidate, text).bounds.size();
        if (inked.width() <= box.width() && inked.height() <= box.height())
            return candidate;
    }
    std::fprintf(stderr, "%s does not fit in %dx%d\n", qPrintable(text), box.width(), box.height());
    std::exit(1);
}

// Pixels outside the ink keep the target's picture, and ink beyond the target's edge is dropped.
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
        // Unsigned arithmetic wraps at 32 bits by definition, which keeps the sequence the same
        // everywhere.
        state_ = state_ * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after very few steps, so they are dropped. n
        // must be positive; the result is 0 to n - 1. From seed 0 the state becomes 1013904223,
        // shifted 3960563, and below(3) gives 2.
        return static_cast<int>((state_ >> 8) % static_cast<quint32>(n));
    }

private:
    // Advances with each call, so adding, removing or reordering calls changes everything drawn
    // afterwards.
    quint32 state_;
};

} // namespace

void brushedMetal(QImage& image, const QRect& area, const QList<QRgb>& tones, quint32 seed,
                  int scale) {
    Noise noise(seed);
    // A separate generator, so the extra draws at scale 2 leave the sequence of noise, and with it
    // the streaks, as at scale 1.
    Noise hairlines(seed ^ 0x5a5a5a5au);
    const int last = static_cast<int>(tones.size()) - 1;
    int rowTone = last / 2;
    // Tone index of each 1x column in the current row, kept for the hairlines; the runs cover the
    // whole width, so every row overwrites it fully.
    QList<int> rowTones(area.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The tone of a row drifts slowly, so neighbouring rows look like one brushing stroke.
        if (noise.below(3) == 0)
            rowTone = std::clamp(rowTone + noise.below(3) - 1, 0, last);
        // The inner loop advances x. About one run in three is a streak of 3 to 14 pixels, the
        // others are 8 to 47 long, and the last is cut at the right edge.
        for (int x = area.left(); x <= area.right();) {
            const bool streak = noise.below(3) == 0;
            const int run = streak ? 3 + noise.below(12) : 8 + noise.below(40);
            const int tone =
                streak ? std::clamp(rowTone + (noise.below(2) ? 1 : -1), 0, last) : rowTone;
            for (int end = std::min(x + run, area.right() + 1); x < end; ++x) {
                fill(image, QRect(x, y, 1, 1), tones[tone], scale);
                rowTones[x - area.left()] = tone;
            }
        }
        // The finer grid carries hairlines of their own between the streaks, a tone apart.
        for (int row = 1; row < scale; ++row) {
            // Starts at row 1, so the first fine row of each 1x row keeps the plain streaks, and
            // at scale 1 no hairline is drawn.
            const int fineY = y * scale + row;
            for (int fineX = area.left() * scale; fineX < (area.right() + 1) * scale;) {
                const int run = 2 + hairlines.below(8);
                const bool hairline = hairlines.below(4) == 0;
                const int step = hairlines.below(2) ? 1 : -1;
                for (int end = std::min(fineX + run, (area.right() + 1) * scale); fineX < end;
                     ++fineX) {
                    if (hairline) {
                        // Back from the fine column to the 1x one: with left edge 8 and scale 2,
                        // fine column 25 is entry 4. Clamping the step keeps to the given tones,
                        // so hairlines add no colours to the count save checks.
                        const int under = rowTones[fineX / scale - area.left()];
                        image.setPixel(fineX, fineY, tones[std::clamp(under + step, 0, last)]);
                    }
                }
            }
        }
    }
}

void bevelRing(QImage& image, const QRect& rect, QRgb topLeft, QRgb bottomRight, int scale) {
    // Nested one-pixel rings at the fine grid: each ring's top right and bottom left corners
    // take the top-left colour, which mitres the corners of the thick ring.
    for (int inset = 0; inset < scale; ++inset) {
        const QRect ring = QRect(rect.topLeft() * scale, rect.size() * scale)
                               .adjusted(inset, inset, -inset, -inset);
        for (int x = ring.left(); x <= ring.right(); ++x) {
            image.setPixel(x, ring.top(), topLeft);
            image.setPixel(x, ring.bottom(), bottomRight);
        }
        // Skips the ring's first and last rows, so the corners keep what the loop above gave them:
        // both top ones topLeft, both bottom ones bottomRight.
        for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
            image.setPixel(ring.left(), y, topLeft);
            image.setPixel(ring.right(), y, bottomRight);
        }
    }
}

// Metal first, then bevels over its rim, then the caption on top. With up to four tones, four
// bevel colours and black, a button has at most nine colours.
QImage metalButton(QSize size, const QString& caption, const QString& fontFile, int pixelSize,
                   bool pressed, quint32 seed, bool captionShiftRight, int scale) {
    QImage image = canvas(size.width() * scale, size.height() * scale, Qt::black);
    brushedMetal(image, QRect(QPoint(0, 0), size), pressed ? pressedMetal : lightMetal, seed,
                 scale);
    const QRect outer(QPoint(0, 0), size);
    if (pressed) {
        bevelRing(image, outer, bevelGrey, bevelWhite, scale);
        bevelRing(image, outer.adjusted(1, 1, -1, -1), bevelDark, bevelLight, scale);
    } else {
        bevelRing(image, outer, bevelWhite, bevelDark, scale);
        bevelRing(image, outer.adjusted(1, 1, -1, -1), bevelLight, bevelGrey, scale);
    }
    // The caption's ink is centred across, and its capitals up and down (at 1x, so that the
    // baseline doubles exactly), so that captions with and without descenders stand on the same
    // baseline; a pressed button moves it down and right.
    const QRect capital = textInk(font(fontFile, pixelSize), QStringLiteral("H")).bounds;
    // With a button 15 high and an H of 7 rows standing on the baseline (top -7), this is (15 - 7)
    // / 2 + 7 = 11, and 22 at scale 2. Halving after scaling could round differently.
    const int baseline = ((size.height() - capital.height()) / 2 - capital.top()) * scale;
    const Ink ink = textInk(font(fontFile, pixelSize * scale), caption);
    QPoint topLeft((image.width() - ink.bounds.width()) / 2, baseline + ink.bounds.top());
    // One 1x pixel is scale fine pixels, so the caption moves equally far at both scales.
    if (pressed)
        topLeft += QPoint(captionShiftRight ? scale : 0, scale);
    stamp(image, ink, topLeft, qRgb(0, 0, 0));
    return image;
}

} // namespace art
