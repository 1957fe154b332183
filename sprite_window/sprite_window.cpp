/*
 * Turns a size in layout units into a fixed pixel size, and converts between Qt's pixels and twips
 * by one ratio set at construction. The constructor measures the Base sprite first, then loads the
 * background that later paints draw over grey. Positions have two sources: the window system's
 * report and Qt's own record.
 */
#include "sprite_window/sprite_window.h"

#include "platform/twips.h"
#include "platform/x11/window_position.h"
#include "sprite_window/sprite_art.h"
#include "sprite_window/window_look.h"

#include <QPaintEvent>
#include <QPainter>

Sprite_Window::Sprite_Window(Qt::WindowFlags kind, int twipsPerPixel, const QString& artFolder,
                             QSize sizeUnits)
    : QWidget(nullptr, kind | Qt::FramelessWindowHint), twipsPerPixel_(twipsPerPixel),
      sprites_(artFolder) {
    setWindowTitle(QStringLiteral("Tessellon"));
    setProgramIcon(*this);
    const QSize unit = layoutUnit();
    setFixedSize(twips::toPixels(sizeUnits.width() * unit.width(), twipsPerPixel_),
                 twips::toPixels(sizeUnits.height() * unit.height(), twipsPerPixel_));
    background_ = sprites_.get(QStringLiteral("background"));
}

QSize Sprite_Window::sizeTwips() const {
    return size() * twipsPerPixel_;
}

QPoint Sprite_Window::positionTwips() const {
    return reportedFramePosition(*this) * twipsPerPixel_;
}

QPoint Sprite_Window::lastKnownPositionTwips() const {
    return pos() * twipsPerPixel_;
}

void Sprite_Window::moveTwips(QPoint topLeft) {
    move(twips::toPixels(topLeft.x(), twipsPerPixel_),
         twips::toPixels(topLeft.y(), twipsPerPixel_));
}

// A Base sprite 32 pixels wide at 15 twips per pixel makes a unit 480 twips wide; a missing one
// makes a zero unit.
QSize Sprite_Window::layoutUnit() const {
    return sprites_.get(QStringLiteral("Base")).pixmap.deviceIndependentSize().toSize() *
           twipsPerPixel_;
}

QPoint Sprite_Window::toTwips(QPointF pixels) const {
    return twips::fromPixels(pixels, twipsPerPixel_);
}

void Sprite_Window::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), windowGrey);
    // One rectangle at a time: clipped to what the opaque slots leave, which is no rectangle, Qt
    // blends the picture row by row on threads of a pool that it starts anew for each minute.
    for (const QRect& part : event->region()) {
        // Each call replaces the clip of the pass before; intersecting them would leave nothing to
        // draw after the first part.
        painter.setClipRect(part);
        drawSprite(painter, QPoint(0, 0), background_);
    }
}
