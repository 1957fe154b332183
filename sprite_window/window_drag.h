#pragma once

#include "platform/monitor_layout.h"
#include "timekeeping/mdl1.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a dragged window goes when the pointer, `pointer` twips from the pressed element's
// corner, has moved away from the anchor taken at the press. The window follows the pointer
// with the grab point fixed while the monitors show it wholly; carried past an outer edge it
// goes to the nearest place where it stands whole, on one monitor or across the edge two
// monitors share. On one monitor that stops it flush with the edge, sliding along it.
// window is the window's current geometry in desktop twips.
QPoint dragPosition(QRect window, QPoint pointer, QPoint anchor, const Monitors& monitors);

// Drags a borderless window by its surfaces (the window itself, its slots). The window takes
// the anchor with press() from its own press handling; moves over a surface with the left
// button held then move the window.
class Window_Drag : public QObject {
    Q_OBJECT
public:
    Window_Drag(Mdl1& m, QWidget& window);

    // A left press takes the anchor, twips relative to the pressed element, into m.Drag_X and
    // m.Drag_Y; other buttons do nothing.
    void press(Qt::MouseButton button, QPoint twips);
    // Moves over this widget (the window or one of its children) carry the drag.
    void addSurface(QWidget* surface);

signals:
    // The left button came up after the drag had moved the window.
    void dropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const QWidget& element, QPointF globalPixels);
    // pointer: twips relative to the pressed element, as if the window stood where it was last
    // moved to.
    void dragTo(QPoint pointer);

    Mdl1& m_;
    QWidget& window_;
    bool moved_ = false;
};
