#pragma once

#include <QPoint>

class QWidget;

// Where a top-level window's frame stands, in pixels, as the window system reports it: on X
// the server's own position of the client area, less the frame's left and top margins. Qt's
// pos() is where the window was last asked to go, which a window manager may have overruled
// without telling (a compositor placing windows itself). Qt's pos() while the window has no
// native window yet, and on other platforms.
QPoint reportedFramePosition(const QWidget& window);

// Moves a shown top-level window's frame to a position in pixels. On X the request goes
// straight to the server: Qt's own move also rewrites the window's size hints each time, which
// wakes the window manager for every step of a drag. Qt learns the position from the server's
// answer; until then pos() is the old one. Elsewhere, with a scaled screen, and before the
// window has a native window, it is Qt's move.
void moveFrameTo(QWidget& window, QPoint framePosition);
