#pragma once

#include <QDir>
#include <QImage>

namespace art {

// The desktop icon at one size in pixels: a round clock face in the clock's own metal and green,
// drawn for that size (strokes on whole pixels, fewer marks when small), never scaled.
QImage desktopIcon(int size);

// Writes the icon at every size desktops ask for as hicolor/<N>x<N>/apps/<id>.png under the
// icon folder.
void drawDesktopIcons(const QDir& iconRoot);

} // namespace art
