#pragma once

// Shared drawing helpers of the art program. Every sprite is drawn without anti-aliasing so
// that it keeps the handful of colours its window's catalogue allows.
//
// Each sprite is drawn twice: at scale 1 for ordinary screens and at scale 2 for screens of
// device-pixel ratio 2 (the "@2x" file beside it). Coordinates in the drawing code are those of
// the 1x sprite; at scale 2 every edge, line and text anchor lands on twice its 1x position, and
// what the finer grid can show better (slants, curves, lettering) is drawn at the finer grid.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>

namespace art {

// A blank picture of the given size in pixels.
QImage canvas(int width, int height, QColor fill);

// The face in a font file under /usr/share/fonts/truetype (exactly that face: "Bold Oblique"
// from DejaVuSans-BoldOblique.ttf), at a pixel size, never anti-aliased.
QFont font(const QString& fontFile, int pixelSize);

// A painter with every kind of smoothing switched off.
void preparePainter(QPainter& painter);

int colourCount(const QImage& image);

// The file of a sprite at a scale: "clock_window/Days_3.bmp" at 2 is "clock_window/Days_3@2x.bmp".
QString atScale(const QString& relativePath, int scale);

// Fills the area, given in 1x pixels, at the scale.
void fill(QImage& image, const QRect& area, QRgb colour, int scale);

// Writes the picture as a BMP under the art folder (relativePath like "clock_window/Days_3.bmp").
// Stops the program when the picture has more than maxColours colours.
void save(const QImage& image, const QDir& artRoot, const QString& relativePath, int maxColours);

// The pixels a text leaves: mask holds white ink on black, cropped to the ink; bounds is the
// ink's rectangle relative to the pen's start on the baseline (top is negative above it).
struct Ink {
    QImage mask;
    QRect bounds;
};
Ink textInk(const QFont& font, const QString& text);

// The largest face of the file, up to maxPixelSize, whose ink of text fits in box.
QFont fittedFont(const QString& fontFile, const QString& text, QSize box, int maxPixelSize = 64);

// Paints the ink's pixels in colour with the ink's top left corner at topLeft.
void stamp(QImage& target, const Ink& ink, QPoint topLeft, QRgb colour);

// Brushed metal: horizontal streaks of the tones (darkest to lightest) over the area (1x
// pixels). The same seed always gives the same streaks, so the art program's output does not
// change between runs. At scale 2 the streaks are those of scale 1, with finer hairlines added
// in between.
void brushedMetal(QImage& image, const QRect& area, const QList<QRgb>& tones, quint32 seed,
                  int scale = 1);

// A one-pixel ring (1x) along the rectangle's edge: topLeft on the top and left edges,
// bottomRight on the bottom and right ones. Light over dark looks raised, dark over light sunken.
// At scale 2 its corners where the two colours meet are mitred.
void bevelRing(QImage& image, const QRect& rect, QRgb topLeft, QRgb bottomRight, int scale = 1);

// The light-grey metal of the command panel and the about window, darkest tone first, with the
// greys of its bevels.
const QList<QRgb> lightMetal = {qRgb(184, 186, 190), qRgb(194, 196, 200), qRgb(204, 206, 210),
                                qRgb(212, 214, 218)};
const QList<QRgb> pressedMetal = {qRgb(166, 172, 182), qRgb(174, 180, 190), qRgb(182, 188, 198)};
const QRgb bevelWhite = qRgb(255, 255, 255);
const QRgb bevelLight = qRgb(228, 230, 234);
const QRgb bevelGrey = qRgb(128, 130, 136);
const QRgb bevelDark = qRgb(64, 66, 72);

// The lit digit segments, also the desktop icons' hands and marks: a thin dark-green halo, a
// shadowed lower right edge, a bright body and a pale upper left edge, so that they seem to glow
// without any blur.
const QRgb halo = qRgb(0, 44, 14);
const QRgb greenShade = qRgb(0, 150, 36);
const QRgb greenBody = qRgb(40, 236, 72);
const QRgb greenShine = qRgb(176, 255, 184);
// The clock window's frame at its lightest and darkest, also the desktop icons' rim.
const QRgb frameLight = qRgb(240, 244, 248);
const QRgb frameDark = qRgb(64, 70, 80);

// A button of brushed light metal (size in 1x pixels) with its caption in black in the font
// file at pixelSize (1x): raised, or pressed in with darker metal and the caption moved down (and
// right by captionShiftRight) one pixel.
QImage metalButton(QSize size, const QString& caption, const QString& fontFile, int pixelSize,
                   bool pressed, quint32 seed, bool captionShiftRight, int scale);

// One drawing function for each window's catalogue, at scale 1 or 2.
void drawClockWindow(const QDir& artRoot, int scale); // clock_window/ and the program icon
void drawCommandPanel(const QDir& artRoot, int scale);
void drawOptionsDialog(const QDir& artRoot, int scale);
void drawAboutWindow(const QDir& artRoot, int scale);

} // namespace art
