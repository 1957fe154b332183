#pragma once

#include "platform/monitor_layout.h"
#include "platform/x11/motion_feed.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <mutex>
#include <optional>

class QWidget;
class Screen_Info;

// Where a dragged window goes when the pointer, `pointer` twips from the pressed element's
// corner, has moved away from the anchor taken at the press. The window follows the pointer
// with the grab point fixed while the monitors show it wholly; carried past an outer edge it
// goes to the nearest place where it stands whole, on one monitor or across the edge two
// monitors share. On one monitor that stops it flush with the edge, sliding along it.
// window is the window's current geometry in desktop twips.
QPoint dragPosition(QRect window, QPoint pointer, QPoint anchor, const Monitors& monitors);

// Drags a borderless window by its surfaces (the window itself, its slots) on the screen. The
// window takes the anchor with press() from its own press handling; moves over a surface with
// the left button held then move the window. After the first move, the rest come from the
// window system's motion feed where it runs, and Qt learns where the window went when the drag
// ends. Each draggable window has a drag of its own, a child of the window; only one of them
// can be under way at a time.
class Window_Drag : public QObject {
    Q_OBJECT
public:
    Window_Drag(const Screen_Info& screen, QWidget& window);

    // A left press takes the anchor: where it grabbed `element` (the window or one of its
    // surfaces), `twips` from the element's corner; other buttons do nothing. A press while the
    // left button drags the window takes it from the pointer's screen position and where the drag
    // put the window instead (see press()).
    void press(Qt::MouseButton button, const QWidget& element, QPoint twips, QPointF screenPixels);
    QPoint anchor() const;
    // Moves over this widget (the window or one of its children) carry the drag.
    void addSurface(QWidget* surface);

signals:
    // The left button came up after the drag had moved the window.
    void dropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const QWidget& element, QPointF globalPixels);
    QPoint windowCorner() const;  // in pixels
    QPoint draggedCorner() const; // where the drag under way last put the window, pixels
    // Stops the feed; Qt, which saw none of the moves it carried, learns where the window went.
    void stopFeed();

    const Screen_Info& screen_;
    QWidget& window_;
    // The anchor: where the latest left press grabbed the pressed element. The motion feed
    // reads it from a thread of its own.
    mutable std::mutex anchorLock_;
    std::int32_t Drag_X = 0;
    std::int32_t Drag_Y = 0;
    bool moved_ = false;
    // Where the drag last put the window, from the left press to the release: the window system
    // reports a move some time after it was asked for.
    std::optional<QPoint> movedTo_;
    Motion_Feed feed_;
    bool fed_ = false; // the feed has carried moves Qt has not yet heard of
};
