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

// The lit segments: a thin dark-green halo around them, a shadowed lower right edge, a bright
// body and a pale upper left edge, so that the digits seem to glow without any blur.
const QRgb halo = qRgb(0, 44, 14);
const QRgb greenShade = qRgb(0, 150, 36);
const QRgb greenBody = qRgb(40, 236, 72);
const QRgb greenShine = qRgb(176, 255, 184);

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

// The cell's pixels whose centre lies inside the shape, the shape given in upright
// coordinates and leaning forward about the middle row.
QImage slantedMask(int width, int height, const std::function<bool(double, double)>& inside) {
    QImage mask = canvas(width, height, Qt::black);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double v = y + 0.5;
            const double u = x + 0.5 - slant * (segMiddle - v);
            if (inside(u, v))
                mask.setPixel(x, y, white);
        }
    return mask;
}

// Turns a white-on-black mask into the lit green look.
QImage glowingGreen(const QImage& mask) {
    const auto lit = [&](int x, int y) { return mask.valid(x, y) && mask.pixel(x, y) == white; };
    QImage image = canvas(mask.width(), mask.height(), Qt::black);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (!lit(x, y)) {
                if (lit(x - 1, y) || lit(x + 1, y) || lit(x, y - 1) || lit(x, y + 1))
                    image.setPixel(x, y, halo);
                continue;
            }
            if (!lit(x, y - 1) || !lit(x - 1, y))
                image.setPixel(x, y, greenShine);
            else if (!lit(x, y + 1) || !lit(x + 1, y))
                image.setPixel(x, y, greenShade);
            else
                image.setPixel(x, y, greenBody);
        }
    return image;
}

QImage timeDigit(int digit) {
    return glowingGreen(slantedMask(digitWidth, digitHeight, [digit](double u, double v) {
        for (int segment = 0; segment < 7; ++segment)
            if ((digitSegments[digit] >> segment & 1) && inSegment(segment, u, v))
                return true;
        return false;
    }));
}

// Two round dots level with the middles of the digits' upper and lower halves.
QImage colon() {
    constexpr double radius = 3.9;
    constexpr double centreU = 7.5;
    constexpr double upperV = segMiddle - 11;
    constexpr double lowerV = segMiddle + 11;
    return glowingGreen(slantedMask(15, digitHeight, [](double u, double v) {
        return std::hypot(u - centreU, v - upperV) <= radius ||
               std::hypot(u - centreU, v - lowerV) <= radius;
    }));
}

// The date row: white numbers and weekday names on one baseline.
const QString dateFont = QStringLiteral("dejavu/DejaVuSansCondensed-Bold.ttf");
constexpr int dateCellHeight = 20;

QFont dateFace() {
    return fittedFont(dateFont, QStringLiteral("00"), QSize(20, 14));
}

// The baseline that centres the digits' ink in the 20-pixel row.
int dateBaseline(const QFont& face) {
    const QRect digits = textInk(face, QStringLiteral("0123456789")).bounds;
    return (dateCellHeight - digits.height()) / 2 - digits.top();
}

// One digit stands in the middle of the cell; of two, the first starts at the left edge and the
// second ends at the right one, so that every two-digit day fills the width alike.
QImage dateNumber(int number) {
    const QFont face = dateFace();
    const int baseline = dateBaseline(face);
    QImage image = canvas(20, dateCellHeight, Qt::black);
    const auto place = [&](int digit, int left) {
        const Ink ink = textInk(face, QString::number(digit));
        stamp(image, ink, QPoint(left, baseline + ink.bounds.top()), white);
    };
    if (number < 10) {
        place(number, (20 - textInk(face, QString::number(number)).bounds.width()) / 2);
    } else {
        place(number / 10, 0);
        place(number % 10, 20 - textInk(face, QString::number(number % 10)).bounds.width());
    }
    return image;
}

QImage weekday(const QString& name) {
    // The widest name sets the size of all seven.
    const QFont face = fittedFont(dateFont, QStringLiteral("Wed"), QSize(30, 14));
    const Ink ink = textInk(face, name);
    QImage image = canvas(30, dateCellHeight, Qt::black);
    stamp(image, ink,
          QPoint((30 - ink.bounds.width()) / 2, dateBaseline(dateFace()) + ink.bounds.top()),
          white);
    return image;
}

// A two-pixel slash as tall as the date digits, its foot at column left.
QImage dateSlash(int left) {
    const QFont face = dateFace();
    const QRect digits = textInk(face, QStringLiteral("0123456789")).bounds;
    const int top = dateBaseline(face) + digits.top();
    const int bottom = dateBaseline(face) + digits.bottom();
    QImage image = canvas(10, dateCellHeight, Qt::black);
    constexpr int rise = 6; // columns the slash climbs from foot to top
    for (int y = top; y <= bottom; ++y) {
        const int x = left + (bottom - y) * rise / (bottom - top + 1);
        image.setPixel(x, y, white);
        image.setPixel(x + 1, y, white);
    }
    return image;
}

// The metal of the frame and of the name plate, darkest first.
const QList<QRgb> frameTones = {qRgb(150, 158, 168), qRgb(164, 172, 182), qRgb(176, 184, 194),
                                qRgb(188, 196, 206)};
const QList<QRgb> plateTones = {qRgb(190, 198, 212), qRgb(202, 210, 222), qRgb(214, 220, 230)};
const QRgb frameLight = qRgb(240, 244, 248);
const QRgb frameDark = qRgb(64, 70, 80);
const QRgb frameDeep = qRgb(96, 104, 114);
const QRgb fieldRim = qRgb(110, 118, 128);
const QRgb rule = qRgb(128, 128, 128);

// The left edge of the name plate at row y: it leans like the digits.
int plateLeft(int y) {
    return 104 + static_cast<int>(std::lround((91 - y) * 0.25));
}

QImage background() {
    QImage image = canvas(180, 100, Qt::black);
    brushedMetal(image, image.rect(), frameTones, 0x7e55e1u);
    // Raised outer edge, two pixels: light top and left, dark bottom and right.
    bevelRing(image, QRect(0, 0, 180, 100), frameLight, frameDark);
    bevelRing(image, QRect(1, 1, 178, 98), frameTones.last(), frameDeep);
    // The field sits below the frame: a shadow on its top and left rim, light on the others.
    const QRect field(QPoint(8, 8), QPoint(171, 91));
    bevelRing(image, field.adjusted(-2, -2, 2, 2), frameDeep, frameTones.last());
    bevelRing(image, field.adjusted(-1, -1, 1, 1), frameDark, frameLight);
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x)
            image.setPixel(x, y, black);
    for (int x = 13; x <= 103; ++x)
        image.setPixel(x, 68, rule);

    // The name plate in the field's lower right corner, raised from it.
    constexpr int plateTop = 65;
    QImage plate = canvas(180, 100, Qt::black);
    brushedMetal(plate, QRect(QPoint(plateLeft(field.bottom()) - 8, plateTop), field.bottomRight()),
                 plateTones, 0x91a7eu);
    for (int y = plateTop; y <= field.bottom(); ++y)
        for (int x = plateLeft(y); x <= field.right(); ++x) {
            QRgb colour = plate.pixel(x, y);
            if (y == plateTop || x == plateLeft(y))
                colour = frameLight;
            else if (y == field.bottom() || x == field.right())
                colour = fieldRim;
            image.setPixel(x, y, colour);
        }
    // The name on two lines, the second set off to the right along the plate's slant.
    const QFont lettering = font(QStringLiteral("dejavu/DejaVuSans-BoldOblique.ttf"), 13);
    const Ink tess = textInk(lettering, QStringLiteral("Tess"));
    const Ink ellon = textInk(lettering, QStringLiteral("ellon"));
    constexpr int firstBaseline = 78;
    constexpr int secondBaseline = 89;
    stamp(image, tess, QPoint(plateLeft(firstBaseline) + 5, firstBaseline + tess.bounds.top()),
          black);
    stamp(image, ellon,
          QPoint(field.right() - 5 - ellon.bounds.width(), secondBaseline + ellon.bounds.top()),
          black);
    return image;
}

// The program icon: the clock's black field in a thin metal rim, lettered with the product name
// in the green of the digits, split like the name plate.
QImage icon() {
    QImage image = canvas(32, 32, Qt::black);
    bevelRing(image, QRect(0, 0, 32, 32), frameLight, frameDark);
    const QFont lettering = font(dateFont, 12);
    const Ink tess = textInk(lettering, QStringLiteral("Tess"));
    const Ink ellon = textInk(lettering, QStringLiteral("ellon"));
    stamp(image, tess, QPoint(3, 4), greenBody);
    stamp(image, ellon, QPoint(31 - ellon.bounds.width(), 27 - ellon.bounds.height()), greenBody);
    for (int x = 3; x <= 28; ++x)
        image.setPixel(x, 15, rule);
    return image;
}

QImage filled(int width, int height, QColor colour) {
    return canvas(width, height, colour);
}

} // namespace

void drawClockWindow(const QDir& artRoot) {
    const QString folder = QStringLiteral("clock_window/");
    for (int digit = 0; digit <= 9; ++digit)
        save(timeDigit(digit), artRoot, folder + QStringLiteral("Time_Count_%1.bmp").arg(digit),
             16);
    save(filled(digitWidth, digitHeight, Qt::black), artRoot, folder + "Time_no.bmp", 2);
    save(colon(), artRoot, folder + "Time_Break.bmp", 16);

    save(filled(20, 20, Qt::black), artRoot, folder + "Days_0.bmp", 2);
    for (int day = 1; day <= 31; ++day)
        save(dateNumber(day), artRoot, folder + QStringLiteral("Days_%1.bmp").arg(day), 16);
    save(dateSlash(1), artRoot, folder + "Days_Break1.bmp", 2);
    save(dateSlash(2), artRoot, folder + "Days_Break2.bmp", 2);
    save(filled(10, 20, Qt::black), artRoot, folder + "Days_Break.bmp", 2);

    const std::array<QString, 7> weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int day = 0; day < 7; ++day)
        save(weekday(weekdays[day]), artRoot, folder + QStringLiteral("Week_Count_%1.bmp").arg(day),
             16);
    save(filled(30, 20, Qt::black), artRoot, folder + "Week_no.bmp", 2);

    save(filled(10, 10, Qt::white), artRoot, folder + "Base.bmp", 2);
    save(background(), artRoot, folder + "background.bmp", 16);
    save(icon(), artRoot, QStringLiteral("icon.bmp"), 16);
}

} // namespace art
