/*
 * Repeats the map request of a window that was shown but not exposed. A Show event starts the
 * timer through the event filter, and each timeout either ends the retries or sends one more
 * request.
 */
#include "platform/x11/map_retry.h"

#include "platform/x11/xcb_application.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = xcbApplication();
    return x11 ? x11->connection() : nullptr;
}

// A window manager that manages the window has given it WM_STATE: from then on it decides when
// the window shows (an iconic start, another workspace).
bool isManaged(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t state = internAtom(connection, "WM_STATE");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, state, 0, 2), nullptr);
    // A window without the property gets a reply of type None, which does not match.
    const bool managed = reply && reply->type == state;
    std::free(reply);
    return managed;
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
    // The filter only watches; the window still gets the event.
    return false;
}

void Map_Retry::retry() {
    const QWindow* handle = window_.windowHandle();
    if (!window_.isVisible() || !handle || handle->isExposed()) {
        timer_.stop();
        return;
    }
    // The timer starts only after a Show that found an X connection.
    xcb_connection_t* connection = xConnection();
    const auto window = static_cast<xcb_window_t>(window_.winId());
    if (isManaged(connection, window)) {
        timer_.stop();
        return;
    }
    // Flushed at once, as no reply is awaited here that would send the request.
    xcb_map_window(connection, window);
    xcb_flush(connection);
}
