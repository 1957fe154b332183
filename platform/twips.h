#pragma once

#include <QPoint>
#include <QPointF>

// Window geometry is kept in twips (1/1440 inch) and turned into pixels only where a Qt widget
// is placed. At 96 dpi a pixel is 15 twips, at 120 dpi 12.
namespace twips {

constexpr int per_inch = 1440;

// Twips per device-independent pixel for a screen of the given logical dpi.
int perPixel(double logicalDpi);

// Nearest whole pixel for a twip value; the windowing system rounds the same way.
int toPixels(int twipValue, int twipsPerPixel);

int fromPixels(int pixels, int twipsPerPixel);
// A position that may fall between pixels, such as a mouse event's, to the nearest twip.
QPoint fromPixels(QPointF pixels, int twipsPerPixel);

} // namespace twips
