#include "sprite_window/window_drag.h"

#include "platform/screen.h"
#include "platform/twips.h"

#include <QMouseEvent>
#include <QWidget>

namespace {

// Along one axis: the window's near edge moved by shift, stopped at 0 and flush with the far edge.
int dragAlong(int nearEdge, int shift, int length, int screenLength) {
    const int moved = nearEdge + shift;
    if (moved < 0)
        return 0;
    if (screenLength >= moved + length)
        return moved;
    return screenLength - length;
}

} // namespace

QPoint dragPosition(QRect window, QPoint pointer, QPoint anchor, QSize screen) {
    const QPoint shift = pointer - anchor;
    return {dragAlong(window.left(), shift.x(), window.width(), screen.width()),
            dragAlong(window.top(), shift.y(), window.height(), screen.height())};
}

Window_Drag::Window_Drag(const Screen_Info& screen, QWidget& window)
    : QObject(&window), screen_(screen), window_(window) {}

void Window_Drag::press(Qt::MouseButton button, QPoint twips) {
    if (button != Qt::LeftButton)
        return;
    Drag_X = twips.x();
    Drag_Y = twips.y();
}

void Window_Drag::addSurface(QWidget* surface) {
    surface->installEventFilter(this);
}

bool Window_Drag::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() & Qt::LeftButton)
            follow(*static_cast<QWidget*>(watched), move->globalPosition());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton && moved_) {
            moved_ = false;
            emit dropped();
        }
    }
    return false; // the surface still sees the event
}

// The pointer relative to the element is taken from its screen position and where the window
// was last moved to. The position inside the event would be relative to where the window
// system had the window when the pointer moved, which lags behind a quick drag and would make
// the window overshoot the pointer.
void Window_Drag::follow(const QWidget& element, QPointF globalPixels) {
    const int perPixel = screen_.twipsPerPixel();
    const QPoint elementOrigin = window_.pos() + element.mapTo(&window_, QPoint(0, 0));
    const QPointF inElement = globalPixels - QPointF(elementOrigin);
    dragTo(twips::fromPixels(inElement, perPixel));
}

void Window_Drag::dragTo(QPoint pointer) {
    const int perPixel = screen_.twipsPerPixel();
    const QRect window(twips::fromPixels(window_.x(), perPixel),
                       twips::fromPixels(window_.y(), perPixel),
                       twips::fromPixels(window_.width(), perPixel),
                       twips::fromPixels(window_.height(), perPixel));
    const QPoint topLeft =
        dragPosition(window, pointer, anchor(), {screen_.widthTwips(), screen_.heightTwips()});
    const QPoint pixels(twips::toPixels(topLeft.x(), perPixel),
                        twips::toPixels(topLeft.y(), perPixel));
    moved_ = moved_ || pixels != window_.pos();
    window_.move(pixels);
}
