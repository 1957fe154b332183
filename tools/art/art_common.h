#pragma once

// Shared drawing helpers of the art program. Every sprite is drawn without anti-aliasing so
// that it keeps the handful of colours its window's catalogue allows.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace art {

// A blank picture of the given size in pixels.
QImage canvas(int width, int height, QColor fill);

// A font from a file under /usr/share/fonts/truetype, at a pixel size, never anti-aliased.
QFont font(const QString& fontFile, int pixelSize);

// A painter with every kind of smoothing switched off.
void preparePainter(QPainter& painter);

int colourCount(const QImage& image);

// Writes the picture as a BMP under the art folder (relativePath like "clock_window/Days_3.bmp").
// Stops the program when the picture has more than maxColours colours.
void save(const QImage& image, const QDir& artRoot, const QString& relativePath, int maxColours);

// One drawing function for each window's catalogue.
void drawClockWindow(const QDir& artRoot); // clock_window/ and the program icon
void drawCommandPanel(const QDir& artRoot);
void drawOptionsDialog(const QDir& artRoot);
void drawAboutWindow(const QDir& artRoot);

} // namespace art
