#include "sprite_window/window_drag.h"

#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/x11/window_position.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// One axis of the drag: past the low edge the window stops there; else, if it fits below the
// high edge, it goes where it was carried; else it stops flush with the high edge.
int pushedInside(int wanted, int size, int low, int high) {
    if (wanted < low)
        return low;
    if (high >= wanted + size)
        return wanted;
    return high - size;
}

QPoint pushedInside(QPoint wanted, QSize window, QRect area) {
    return {pushedInside(wanted.x(), window.width(), area.x(), area.x() + area.width()),
            pushedInside(wanted.y(), window.height(), area.y(), area.y() + area.height())};
}

// Where a window may stand whole: on one monitor, or across the edge two monitors share, in the
// band where both reach.
QList<QRect> dragAreas(const Monitors& monitors) {
    QList<QRect> areas = monitors;
    for (int i = 0; i < monitors.size(); ++i) {
        for (int j = i + 1; j < monitors.size(); ++j) {
            const QRect a = monitors[i];
            const QRect b = monitors[j];
            const int top = std::max(a.y(), b.y());
            const int bottom = std::min(a.y() + a.height(), b.y() + b.height());
            const int left = std::max(a.x(), b.x());
            const int right = std::min(a.x() + a.width(), b.x() + b.width());
            const bool sideBySide = a.x() + a.width() == b.x() || b.x() + b.width() == a.x();
            const bool stacked = a.y() + a.height() == b.y() || b.y() + b.height() == a.y();
            if (sideBySide && top < bottom)
                areas << QRect(std::min(a.x(), b.x()), top,
                               std::max(a.x() + a.width(), b.x() + b.width()) -
                                   std::min(a.x(), b.x()),
                               bottom - top);
            else if (stacked && left < right)
                areas << QRect(left, std::min(a.y(), b.y()), right - left,
                               std::max(a.y() + a.height(), b.y() + b.height()) -
                                   std::min(a.y(), b.y()));
        }
    }
    return areas;
}

std::int64_t distanceSquared(QPoint a, QPoint b) {
    const std::int64_t dx = a.x() - b.x();
    const std::int64_t dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// What following the pointer needs of the screen, the window and the pressed element: read on
// the main thread, used also where the motion feed moves the window from a thread of its own.
struct Drag_Frame {
    int perPixel;
    QSize size;           // the window's, pixels
    QPoint elementOffset; // the pressed element's corner in the window, pixels
    Monitors monitors;
};

Drag_Frame frameOf(const Screen_Info& screen, const QWidget& window, const QWidget& element) {
    return {screen.twipsPerPixel(), window.size(), element.mapTo(&window, QPoint(0, 0)),
            screen.monitorsTwips()};
}

// Where the window goes (its corner, pixels) from `corner` when the pointer is at
// `globalPixels`. The pointer relative to the element is taken from its screen position and
// where the drag last moved the window. The position inside an event would be relative to
// where the window system had the window when the pointer moved, which lags behind a quick
// drag and would make the window overshoot the pointer.
QPoint followed(const Drag_Frame& frame, QPoint corner, QPointF globalPixels, QPoint anchor) {
    const int perPixel = frame.perPixel;
    const QPointF inElement = globalPixels - QPointF(corner + frame.elementOffset);
    const QRect window(twips::fromPixels(corner.x(), perPixel),
                       twips::fromPixels(corner.y(), perPixel),
                       twips::fromPixels(frame.size.width(), perPixel),
                       twips::fromPixels(frame.size.height(), perPixel));
    const QPoint topLeft =
        dragPosition(window, twips::fromPixels(inElement, perPixel), anchor, frame.monitors);
    return {twips::toPixels(topLeft.x(), perPixel), twips::toPixels(topLeft.y(), perPixel)};
}

} // namespace

QPoint dragPosition(QRect window, QPoint pointer, QPoint anchor, const Monitors& monitors) {
    const QPoint wanted = window.topLeft() + pointer - anchor;
    if (whollyShown(monitors, QRect(wanted, window.size())))
        return wanted;
    // Held back at an edge: the nearest place where the window stands whole.
    QPoint best = window.topLeft();
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (const QRect& area : dragAreas(monitors)) {
        const QPoint inside = pushedInside(wanted, window.size(), area);
        const std::int64_t distance = distanceSquared(inside, wanted);
        if (distance < bestDistance) {
            best = inside;
            bestDistance = distance;
        }
    }
    return best;
}

Window_Drag::Window_Drag(const Screen_Info& screen, QWidget& window)
    : QObject(&window), screen_(screen), window_(window), feed_(window) {}

void Window_Drag::press(Qt::MouseButton button, const QWidget& element, QPoint twips,
                        QPointF screenPixels) {
    if (button != Qt::LeftButton)
        return;
    // A press of the right button during the drag takes the anchor anew. The press's position in
    // the element is relative to where the window system had the window when the button went
    // down, which lags behind a quick drag: the window would then jump back by the lag and trail
    // the pointer by it for the rest of the drag.
    if (movedTo_) {
        const QPoint elementCorner = draggedCorner() + element.mapTo(&window_, QPoint(0, 0));
        twips = twips::fromPixels(screenPixels - QPointF(elementCorner), screen_.twipsPerPixel());
    }
    {
        const std::lock_guard lock(anchorLock_);
        Drag_X = twips.x();
        Drag_Y = twips.y();
    }
    // Qt's position is still the one from the drag's start while the feed carries the moves.
    if (!fed_)
        movedTo_ = window_.pos();
}

QPoint Window_Drag::anchor() const {
    const std::lock_guard lock(anchorLock_);
    return {Drag_X, Drag_Y};
}

void Window_Drag::addSurface(QWidget* surface) {
    surface->installEventFilter(this);
}

bool Window_Drag::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!(move->buttons() & Qt::LeftButton)) {
            stopFeed(); // the release went elsewhere
            return false;
        }
        if (feed_.running())
            return false; // the feed moves the window
        const auto* element = static_cast<QWidget*>(watched);
        follow(*element, move->globalPosition());
        if (movedTo_) {
            const Drag_Frame frame = frameOf(screen_, window_, *element);
            fed_ = feed_.start(*movedTo_, [this, frame](QPoint corner, QPointF pointer) {
                return followed(frame, corner, pointer, anchor());
            });
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton) {
            stopFeed();
            movedTo_.reset();
            if (moved_) {
                moved_ = false;
                emit dropped();
            }
        }
    } else if (event->type() == QEvent::Show && watched == &window_) {
        feed_.askSelectedEvents();
        QMetaObject::invokeMethod(
            this, [this] { feed_.takeMasterMovesOnly(); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Hide && watched == &window_) {
        stopFeed();
    }
    return false; // the surface still sees the event
}

void Window_Drag::stopFeed() {
    feed_.stop();
    if (fed_ && movedTo_) {
        const QPoint corner = feed_.corner();
        moved_ = moved_ || corner != *movedTo_;
        movedTo_ = corner;
        window_.move(corner);
    }
    fed_ = false;
}

QPoint Window_Drag::windowCorner() const {
    return movedTo_.value_or(window_.pos());
}

QPoint Window_Drag::draggedCorner() const {
    return fed_ ? feed_.corner() : windowCorner();
}

void Window_Drag::follow(const QWidget& element, QPointF globalPixels) {
    const QPoint corner = windowCorner();
    const QPoint pixels =
        followed(frameOf(screen_, window_, element), corner, globalPixels, anchor());
    if (pixels == corner)
        return;
    moved_ = true;
    if (movedTo_)
        movedTo_ = pixels;
    moveFrameTo(window_, pixels);
}
