/*
 * Asks the X server again, every 500 ms, to map a window that Qt counts as visible but that is not
 * yet exposed. A show event starts the timer, on X11 only, and retry stops it once the window is
 * exposed or hidden.
 */
#include "platform/map_retry.h"

#include "platform/xcb_application.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = xcbApplication();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

Map_Retry::Map_Retry(QWidget& window) : QObject(&window), window_(window) {
    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, &Map_Retry::retry);
    window_.installEventFilter(this);
}

bool Map_Retry::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Show && xConnection())
        timer_.start();
    // The event is only observed; the window still receives it.
    return false;
}

void Map_Retry::retry() {
    const QWindow* handle = window_.windowHandle();
    if (!window_.isVisible() || !handle || handle->isExposed()) {
        timer_.stop();
        return;
    }
    xcb_connection_t* connection = xConnection();
    xcb_map_window(connection, static_cast<xcb_window_t>(window_.winId()));
    xcb_flush(connection);
}
