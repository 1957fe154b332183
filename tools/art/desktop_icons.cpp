// The desktop icons: a round clock face, black behind a metal rim, with hour marks and hands in
// the green of the clock's digits. Every size is drawn on its own pixel grid: the centre lies on
// a pixel corner and the upright marks and the hands (at three o'clock) have even widths and
// whole-pixel ends, so they stay sharp; only the rim and the slanting marks are smoothed, by
// sampling each pixel on a fine grid. Larger sizes add minute dots, lit hand edges and a glow.
#include "desktop_icons.h"

#include "art_common.h"

#include <QList>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

namespace {

// The middle tone of the clock window's frame.
const QRgb metalMiddle = qRgb(176, 184, 194);

struct Colour {
    double r = 0, g = 0, b = 0, a = 0; // premultiplied, 0..1

    static Colour of(QRgb rgb) {
        return {qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0, 1.0};
    }
};

Colour mix(QRgb from, QRgb to, double t) {
    const Colour a = Colour::of(from), b = Colour::of(to);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0};
}

// A straight stroke with square ends: its centre, the unit direction it points in, and half its
// length and width, in pixels.
struct Bar {
    double x, y, ux, uy, halfLength, halfWidth;

    // Coordinates of a point along the bar and across it, from the bar's centre.
    double along(double px, double py) const { return (px - x) * ux + (py - y) * uy; }
    double across(double px, double py) const { return (px - x) * -uy + (py - y) * ux; }

    double distance(double px, double py) const {
        const double a = std::max(std::abs(along(px, py)) - halfLength, 0.0);
        const double b = std::max(std::abs(across(px, py)) - halfWidth, 0.0);
        return std::hypot(a, b);
    }

    // Inside the bar: the shine when the nearest edge faces up or left and lies within edge
    // pixels, the shade when another edge does, else the body.
    QRgb colourInside(double px, double py, double edge) const {
        const double a = along(px, py), b = across(px, py);
        const double toEnd = halfLength - std::abs(a), toSide = halfWidth - std::abs(b);
        if (std::min(toEnd, toSide) >= edge)
            return greenBody;
        const double sign = toEnd < toSide ? (a < 0 ? -1 : 1) : (b < 0 ? -1 : 1);
        const double nx = toEnd < toSide ? sign * ux : sign * -uy;
        const double ny = toEnd < toSide ? sign * uy : sign * ux;
        return nx + ny < 0 ? greenShine : greenShade;
    }
};

// The direction from the centre to hour mark h (0 at the top, clockwise), exact on the axes.
std::array<double, 2> hourDirection(double h) {
    const double angle = h * M_PI / 6;
    const auto tidy = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : v; };
    return {tidy(std::sin(angle)), tidy(-std::cos(angle))};
}

// A mark pointing outwards at hour h whose outer end lies outerEnd pixels from the centre.
Bar radialBar(double centre, double h, double outerEnd, double length, double width) {
    const auto [dx, dy] = hourDirection(h);
    const double middle = outerEnd - length / 2;
    return {centre + dx * middle, centre + dy * middle, dx, dy, length / 2, width / 2};
}

// Everything a size's drawing needs, in pixels; the integer divisions keep strokes on whole
// pixels.
struct Face {
    int size;
    double centre, outer, dial;
    double rim; // the metal ring's width
    double glow, edge, dotRadius;
    QList<Bar> marks; // hour marks and hands, green
    QList<Bar> dots;  // minute dots, dim green
    double capRadius, pinRadius;
};

Face faceFor(int s) {
    Face f{};
    f.size = s;
    f.centre = s / 2;
    f.outer = s / 2 - s / 32;
    f.rim = std::max(1, s / 14);
    f.dial = f.outer - f.rim;
    const int gap = std::max(1, s / 32);
    const double markEnd = f.dial - gap;
    const int majorLength = std::max(1, s / 12);
    const int majorWidth = 2 * std::max(1, s / 48);
    for (int h = 0; h < 12; h += 3)
        f.marks.append(radialBar(f.centre, h, markEnd, majorLength, majorWidth));
    for (int h = 0; h < 12; ++h) {
        if (h % 3 == 0 || s < 32)
            continue;
        if (s >= 64) {
            f.marks.append(
                radialBar(f.centre, h, markEnd, majorLength * 2 / 3, std::max(1, majorWidth / 2)));
        } else {
            // Too small for a slanting stroke: one whole pixel where the mark's middle falls.
            const auto [dx, dy] = hourDirection(h);
            const double x = std::floor(f.centre + dx * (markEnd - 0.5)) + 0.5;
            const double y = std::floor(f.centre + dy * (markEnd - 0.5)) + 0.5;
            f.marks.append({x, y, 1, 0, 0.5, 0.5});
        }
    }
    if (s >= 128) {
        f.dotRadius = s / 160.0;
        for (int minute = 0; minute < 60; ++minute)
            if (minute % 5 != 0)
                f.dots.append(radialBar(f.centre, minute / 5.0, markEnd, 2 * f.dotRadius, 0));
    }
    // The hands show three o'clock: the minute hand up, the hour hand to the right.
    const int minuteLength = static_cast<int>(markEnd) - majorLength - gap;
    const int hourLength = (2 * minuteLength + 2) / 3;
    const int tail = s / 32;
    const int minuteWidth = 2 * std::max(1, s / 64);
    const int hourWidth = 2 * std::max(1, (s + 16) / 40);
    f.marks.append({f.centre, f.centre - (minuteLength - tail) / 2.0, 0, -1,
                    (minuteLength + tail) / 2.0, minuteWidth / 2.0});
    f.marks.append({f.centre + (hourLength - tail) / 2.0, f.centre, 1, 0, (hourLength + tail) / 2.0,
                    hourWidth / 2.0});
    f.glow = s >= 48 ? s / 48 : 0; // whole pixels, so the glow beside a hand stays sharp
    f.edge = s >= 64 ? s / 64.0 : 0;
    f.capRadius = s >= 48 ? hourWidth * 0.9 : 0;
    f.pinRadius = s >= 128 ? hourWidth / 3.0 : 0;
    return f;
}

// The rim is lit from the upper left; its inner part, when wide enough, slopes down into the
// dial and is lit the other way.
Colour rimColour(const Face& f, double dx, double dy, double r) {
    double t = ((dx + dy) / (std::sqrt(2.0) * f.outer) + 1) / 2; // 0 upper left, 1 lower right
    if (f.rim >= 3 && r < f.dial + f.rim / 3)
        t = 1 - t;
    return t < 0.5 ? mix(frameLight, metalMiddle, 2 * t) : mix(metalMiddle, frameDark, 2 * t - 1);
}

Colour sample(const Face& f, double x, double y) {
    const double dx = x - f.centre, dy = y - f.centre, r = std::hypot(dx, dy);
    if (r > f.outer)
        return {};
    if (r > f.dial)
        return rimColour(f, dx, dy, r);
    if (r <= f.pinRadius)
        return Colour::of(qRgb(0, 0, 0));
    if (r <= f.capRadius)
        return Colour::of(greenBody);
    double nearest = INFINITY;
    for (const Bar& bar : f.marks) {
        const double d = bar.distance(x, y);
        if (d == 0)
            return Colour::of(bar.colourInside(x, y, f.edge));
        nearest = std::min(nearest, d);
    }
    for (const Bar& dot : f.dots)
        if (std::hypot(x - dot.x, y - dot.y) <= f.dotRadius)
            return Colour::of(greenShade);
    return Colour::of(nearest < f.glow ? halo : qRgb(0, 0, 0));
}

} // namespace

QImage desktopIcon(int size) {
    const Face face = faceFor(size);
    constexpr int grid = 8; // samples across and down each pixel
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Colour sum;
            for (int j = 0; j < grid; ++j)
                for (int i = 0; i < grid; ++i) {
                    const Colour c = sample(face, px + (i + 0.5) / grid, py + (j + 0.5) / grid);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            const auto channel = [](double v) {
                return static_cast<int>(std::lround(v * 255 / (grid * grid)));
            };
            image.setPixel(px, py,
                           qRgba(channel(sum.r), channel(sum.g), channel(sum.b), channel(sum.a)));
        }
    return image.convertToFormat(QImage::Format_ARGB32);
}

void drawDesktopIcons(const QDir& iconRoot) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = iconRoot.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/org.tessellon.Tessellon.png");
        if (!desktopIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
}

} // namespace art
