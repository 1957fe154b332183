// The clock face: slanted seven-segment time digits and colon in green, the date and weekday in
// white, the brushed-metal background with its name plate, and the program icon.
#include "art_common.h"

#include <array>
#include <cmath>
#include <functional>

namespace art {

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);

// The inner half of each edge at scale 2, between the edge's colour and its neighbour's.
const QRgb haloFaint = qRgb(0, 24, 8);
const QRgb greenShadeSoft = qRgb(20, 193, 54);
const QRgb greenShineSoft = qRgb(108, 246, 128);

// Every green shape of the time row leans by this many pixels per pixel of height.
constexpr double slant = 0.12;

constexpr int digitWidth = 35;
constexpr int digitHeight = 55;

// The upright digit before it is slanted, in pixel coordinates of its 35 x 55 cell.
constexpr double segLeft = 5.5;
constexpr double segRight = 29.5;
constexpr double segTop = 2.0;
constexpr double segBottom = 53.0;
constexpr double segMiddle = (segTop + segBottom) / 2;
constexpr double segThickness = 7.0;
constexpr double segGap = 0.7; // between the pointed ends of two neighbouring segments

// Is the point inside a segment lying along one axis: along is the coordinate on the segment's
// axis, across the one through its thickness, both measured from the segment's centre.
bool inBar(double along, double across, double halfLength) {
    const double halfThickness = segThickness / 2;
    return std::abs(across) <= halfThickness &&
           std::abs(along) + std::abs(across) <= halfLength + halfThickness - segGap;
}

// Segments in the usual order: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle; u and v are upright coordinates.
bool inSegment(int segment, double u, double v) {
    const double width = segRight - segLeft - segThickness;
    const double halfWidth = width / 2;
    const double midU = (segLeft + segRight) / 2;
    const double upperV = (segTop + segThickness / 2 + segMiddle) / 2;
    const double lowerV = (segMiddle + segBottom - segThickness / 2) / 2;
    const double halfHeight = (segMiddle - segTop - segThickness / 2) / 2;
    const double leftU = segLeft + segThickness / 2;
    const double rightU = segRight - segThickness / 2;
    switch (segment) {
    case 0:
        return inBar(u - midU, v - (segTop + segThickness / 2), halfWidth);
    case 1:
        return inBar(v - upperV, u - rightU, halfHeight);
    case 2:
        return inBar(v - lowerV, u - rightU, halfHeight);
    case 3:
        return inBar(u - midU, v - (segBottom - segThickness / 2), halfWidth);
    case 4:
        return inBar(v - lowerV, u - leftU, halfHeight);
    case 5:
        return inBar(v - upperV, u - leftU, halfHeight);
    default:
        return inBar(u - midU, v - segMiddle, halfWidth);
    }
}

// Which of the segments a to g (bits 0 to 6) each digit lights; 6 and 9 keep their tails.
constexpr std::array<int, 10> digitSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                               0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The cell's pixels whose centre lies inside the shape, the shape given in upright 1x
// coordinates and leaning forward about the middle row; at scale 2 the finer pixels follow the
// slant and the pointed ends more closely.
QImage slantedMask(int width, int height, int scale,
                   const std::function<bool(double, double)>& inside) {
    QImage mask = canvas(width * scale, height * scale, Qt::black);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const double v = (y + 0.5) / scale;
            const double u = (x + 0.5) / scale - slant * (segMiddle - v);
            if (inside(u, v))
                mask.setPixel(x, y, white);
        }
    return mask;
}

// Turns a white-on-black mask into the lit green look. Halo, shine and shade are one 1x pixel
// wide; at scale 2 their inner half takes a softer tone, so the bevels shade more smoothly.
QImage glowingGreen(const QImage& mask, int scale) {
    const auto lit = [&](int x, int y) { return mask.valid(x, y) && mask.pixel(x, y) == white; };
    // How far in (1 = on the edge) the pixel lies from an edge in the given directions, or 0
    // when it lies deeper than one 1x pixel.
    const auto band = [&](int x, int y, bool wantLit, std::initializer_list<QPoint> directions) {
        for (int distance = 1; distance <= scale; ++distance)
            for (const QPoint d : directions)
                if (lit(x + d.x() * distance, y + d.y() * distance) == wantLit)
                    return distance;
        return 0;
    };
    const QPoint up(0, -1), down(0, 1), left(-1, 0), right(1, 0);
    QImage image = canvas(mask.width(), mask.height(), Qt::black);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (!lit(x, y)) {
                if (const int d = band(x, y, true, {left, right, up, down}))
                    image.setPixel(x, y, d == 1 ? halo : haloFaint);
                continue;
            }
            if (const int d = band(x, y, false, {up, left}))
                image.setPixel(x, y, d == 1 ? greenShine : greenShineSoft);
            else if (const int d = band(x, y, false, {down, right}))
                image.setPixel(x, y, d == 1 ? greenShade : greenShadeSoft);
            else
                image.setPixel(x, y, greenBody);
        }
    return image;
}

QImage timeDigit(int digit, int scale) {
    return glowingGreen(slantedMask(digitWidth, digitHeight, scale,
                                    [digit](double u, double v) {
                                        for (int segment = 0; segment < 7; ++segment)
                                            if ((digitSegments[digit] >> segment & 1) &&
                                                inSegment(segment, u, v))
                                                return true;
                                        return false;
                                    }),
                        scale);
}

// Two round dots level with the middles of the digits' upper and lower halves.
QImage colon(int scale) {
    constexpr double radius = 3.9;
    constexpr double centreU = 7.5;
    constexpr double upperV = segMiddle - 11;
    constexpr double lowerV = segMiddle + 11;
    return glowingGreen(slantedMask(15, digitHeight, scale,
                                    [](double u, double v) {
                                        return std::hypot(u - centreU, v - upperV) <= radius ||
                                               std::hypot(u - centreU, v - lowerV) <= radius;
                                    }),
                        scale);
}

// The date row: white numbers and weekday names on one baseline.
const QString dateFont = QStringLiteral("dejavu/DejaVuSansCondensed-Bold.ttf");
constexpr int dateCellHeight = 20;

// The face of the date numbers at 1x; a scale multiplies its size.
QFont dateFace(int scale = 1) {
    const QFont fitted = fittedFont(dateFont, QStringLiteral("00"), QSize(20, 14));
    return scale == 1 ? fitted : font(dateFont, fitted.pixelSize() * scale);
}

// The baseline that centres the 1x digits' ink in the 20-pixel row, at the scale.
int dateBaseline(int scale) {
    const QRect digits = textInk(dateFace(), QStringLiteral("0123456789")).bounds;
    return ((dateCellHeight - digits.height()) / 2 - digits.top()) * scale;
}

// One digit stands in the middle of the cell; of two, the first starts at the left edge and the
// second ends at the right one, so that every two-digit day fills the width alike.
QImage dateNumber(int number, int scale) {
    const QFont face = dateFace(scale);
    const int baseline = dateBaseline(scale);
    QImage image = canvas(20 * scale, dateCellHeight * scale, Qt::black);
    const auto place = [&](int digit, int left) {
        const Ink ink = textInk(face, QString::number(digit));
        stamp(image, ink, QPoint(left, baseline + ink.bounds.top()), white);
    };
    if (number < 10) {
        place(number, (image.width() - textInk(face, QString::number(number)).bounds.width()) / 2);
    } else {
        place(number / 10, 0);
        place(number % 10,
              image.width() - textInk(face, QString::number(number % 10)).bounds.width());
    }
    return image;
}

QImage weekday(const QString& name, int scale) {
    // The widest name sets the size of all seven.
    const QFont fitted = fittedFont(dateFont, QStringLiteral("Wed"), QSize(30, 14));
    const Ink ink = textInk(font(dateFont, fitted.pixelSize() * scale), name);
    QImage image = canvas(30 * scale, dateCellHeight * scale, Qt::black);
    stamp(image, ink,
          QPoint((image.width() - ink.bounds.width()) / 2, dateBaseline(scale) + ink.bounds.top()),
          white);
    return image;
}

// A two-pixel slash as tall as the 1x date digits, its foot at column left; at scale 2 it
// climbs in finer steps.
QImage dateSlash(int left, int scale) {
    const QRect digits = textInk(dateFace(), QStringLiteral("0123456789")).bounds;
    const int top = (dateBaseline(1) + digits.top()) * scale;
    const int bottom = (dateBaseline(1) + digits.bottom() + 1) * scale - 1;
    QImage image = canvas(10 * scale, dateCellHeight * scale, Qt::black);
    constexpr int rise = 6; // 1x columns the slash climbs from foot to top
    for (int y = top; y <= bottom; ++y) {
        const int x = left * scale + (bottom - y) * rise / (digits.height());
        for (int column = 0; column < 2 * scale; ++column)
            image.setPixel(x + column, y, white);
    }
    return image;
}

// The metal of the frame and of the name plate, darkest first.
const QList<QRgb> frameTones = {qRgb(150, 158, 168), qRgb(164, 172, 182), qRgb(176, 184, 194),
                                qRgb(188, 196, 206)};
const QList<QRgb> plateTones = {qRgb(190, 198, 212), qRgb(202, 210, 222), qRgb(214, 220, 230)};
const QRgb frameDeep = qRgb(96, 104, 114);
const QRgb fieldRim = qRgb(110, 118, 128);
const QRgb rule = qRgb(128, 128, 128);

// The left edge of the name plate at row y of the picture at the scale: it leans like the
// digits, in finer steps at scale 2.
int plateLeft(int y, int scale) {
    const double fromBottom = (91 * scale + (scale - 1) / 2.0 - y) / scale;
    return 104 * scale + static_cast<int>(std::lround(fromBottom * 0.25 * scale));
}

QImage background(int scale) {
    QImage image = canvas(180 * scale, 100 * scale, Qt::black);
    brushedMetal(image, QRect(0, 0, 180, 100), frameTones, 0x7e55e1u, scale);
    // Raised outer edge, two pixels: light top and left, dark bottom and right.
    bevelRing(image, QRect(0, 0, 180, 100), frameLight, frameDark, scale);
    bevelRing(image, QRect(1, 1, 178, 98), frameTones.last(), frameDeep, scale);
    // The field sits below the frame: a shadow on its top and left rim, light on the others.
    const QRect field(QPoint(8, 8), QPoint(171, 91));
    bevelRing(image, field.adjusted(-2, -2, 2, 2), frameDeep, frameTones.last(), scale);
    bevelRing(image, field.adjusted(-1, -1, 1, 1), frameDark, frameLight, scale);
    fill(image, field, black, scale);
    fill(image, QRect(QPoint(13, 68), QPoint(103, 68)), rule, scale);

    // The name plate in the field's lower right corner, raised from it; its rims are one 1x
    // pixel wide.
    constexpr int plateTop = 65;
    QImage plate = canvas(image.width(), image.height(), Qt::black);
    brushedMetal(plate,
                 QRect(QPoint(plateLeft(field.bottom(), 1) - 8, plateTop), field.bottomRight()),
                 plateTones, 0x91a7eu, scale);
    for (int y = plateTop * scale; y < (field.bottom() + 1) * scale; ++y)
        for (int x = plateLeft(y, scale); x < (field.right() + 1) * scale; ++x) {
            QRgb colour = plate.pixel(x, y);
            if (y < (plateTop + 1) * scale || x < plateLeft(y, scale) + scale)
                colour = frameLight;
            else if (y >= field.bottom() * scale || x >= field.right() * scale)
                colour = fieldRim;
            image.setPixel(x, y, colour);
        }
    // The name on two lines, the second set off to the right along the plate's slant.
    const QFont lettering = font(QStringLiteral("dejavu/DejaVuSans-BoldOblique.ttf"), 13 * scale);
    const Ink tess = textInk(lettering, QStringLiteral("Tess"));
    const Ink ellon = textInk(lettering, QStringLiteral("ellon"));
    constexpr int firstBaseline = 78;
    constexpr int secondBaseline = 89;
    stamp(image, tess,
          QPoint((plateLeft(firstBaseline, 1) + 5) * scale,
                 firstBaseline * scale + tess.bounds.top()),
          black);
    stamp(image, ellon,
          QPoint((field.right() - 5) * scale - ellon.bounds.width(),
                 secondBaseline * scale + ellon.bounds.top()),
          black);
    return image;
}

// The program icon: the clock's black field in a thin metal rim, lettered with the product name
// in the green of the digits, split like the name plate.
QImage icon(int scale) {
    QImage image = canvas(32 * scale, 32 * scale, Qt::black);
    bevelRing(image, QRect(0, 0, 32, 32), frameLight, frameDark, scale);
    const QFont lettering = font(dateFont, 12 * scale);
    const Ink tess = textInk(lettering, QStringLiteral("Tess"));
    const Ink ellon = textInk(lettering, QStringLiteral("ellon"));
    stamp(image, tess, QPoint(3, 4) * scale, greenBody);
    stamp(image, ellon,
          QPoint(31 * scale - ellon.bounds.width(), 27 * scale - ellon.bounds.height()), greenBody);
    fill(image, QRect(QPoint(3, 15), QPoint(28, 15)), rule, scale);
    return image;
}

QImage filled(int width, int height, QColor colour, int scale) {
    return canvas(width * scale, height * scale, colour);
}

} // namespace

void drawClockWindow(const QDir& artRoot, int scale) {
    const auto put = [&](const QImage& image, const QString& name, int maxColours) {
        save(image, artRoot, atScale(QStringLiteral("clock_window/") + name, scale), maxColours);
    };
    for (int digit = 0; digit <= 9; ++digit)
        put(timeDigit(digit, scale), QStringLiteral("Time_Count_%1.bmp").arg(digit), 16);
    put(filled(digitWidth, digitHeight, Qt::black, scale), "Time_no.bmp", 2);
    put(colon(scale), "Time_Break.bmp", 16);

    put(filled(20, 20, Qt::black, scale), "Days_0.bmp", 2);
    for (int day = 1; day <= 31; ++day)
        put(dateNumber(day, scale), QStringLiteral("Days_%1.bmp").arg(day), 16);
    put(dateSlash(1, scale), "Days_Break1.bmp", 2);
    put(dateSlash(2, scale), "Days_Break2.bmp", 2);
    put(filled(10, 20, Qt::black, scale), "Days_Break.bmp", 2);

    const std::array<QString, 7> weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int day = 0; day < 7; ++day)
        put(weekday(weekdays[day], scale), QStringLiteral("Week_Count_%1.bmp").arg(day), 16);
    put(filled(30, 20, Qt::black, scale), "Week_no.bmp", 2);

    put(filled(10, 10, Qt::white, scale), "Base.bmp", 2);
    put(background(scale), "background.bmp", 16);
    save(icon(scale), artRoot, atScale(QStringLiteral("icon.bmp"), scale), 16);
}

} // namespace art
