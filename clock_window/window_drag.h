#pragma once

#include "timekeeping/mdl1.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a dragged window goes when the pointer, `pointer` twips from the pressed element's
// corner, has moved away from the anchor taken at the press. The window follows the pointer
// with the grab point fixed, stops flush at every screen edge and slides along it.
// window is the window's current geometry in screen twips.
QPoint dragPosition(QRect window, QPoint pointer, QPoint anchor, QSize screen);

// Drags a borderless window by its surfaces. The window forwards the presses and moves of the
// surfaces it lets carry a drag, in twips relative to the element under the press.
class Window_Drag {
public:
    Window_Drag(Mdl1& m, QWidget& window);

    // A left press takes the anchor into m.Drag_X / m.Drag_Y; other buttons do nothing.
    void press(Qt::MouseButton button, QPoint twips);
    // With the left button held the window moves; without it nothing happens.
    void move(Qt::MouseButtons buttons, QPoint twips);

private:
    Mdl1& m_;
    QWidget& window_;
};
