/*
 * Reads a window's frame position from the X server and sets it there, over Qt's own connection,
 * with Qt's pos() and move() as the fallback. Reading waits for the server's reply; moving only
 * sends its request. The two functions share no state.
 */
#include "platform/x11/window_position.h"

#include "platform/x11/xcb_application.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

QPoint reportedFramePosition(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    auto* x11 = xcbApplication();
    if (!x11 || !handle || !handle->handle())
        return window.pos();
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t client = static_cast<xcb_window_t>(handle->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr);
    // No reply means the request failed, for instance because the window is gone.
    if (!reply)
        return window.pos();
    QPoint clientCorner(reply->dst_x, reply->dst_y);
    std::free(reply);
    // The server counts device pixels. Qt keeps each screen's top left corner in both units
    // and scales what lies beyond it by the screen's ratio.
    if (const QScreen* screen = handle->screen()) {
        // With the screen's origin at 1920, a ratio of 2 and a client corner at 2120, the 200
        // pixels beyond become 100, giving 2020; a left margin of 4 then puts the frame at 2016.
        const QPoint origin = screen->geometry().topLeft();
        const QPointF beyond = QPointF(clientCorner - origin) / screen->devicePixelRatio();
        clientCorner = origin + beyond.toPoint();
    }
    const QMargins frame = handle->frameMargins();
    return clientCorner - QPoint(frame.left(), frame.top());
}

void moveFrameTo(QWidget& window, QPoint framePosition) {
    const QWindow* handle = window.windowHandle();
    auto* x11 = xcbApplication();
    // A hidden window goes through Qt too, as does any scaled screen, where Qt's units differ from
    // the server's pixels.
    if (!x11 || !screensUnscaled() || !handle || !handle->handle() || !window.isVisible()) {
        window.move(framePosition);
        return;
    }
    // The window's gravity is north-west: the position given is the frame's corner.
    const std::uint32_t corner[] = {static_cast<std::uint32_t>(framePosition.x()),
                                    static_cast<std::uint32_t>(framePosition.y())};
    xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(handle->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
    // xcb buffers requests and no reply is awaited here, so without the flush the move could sit
    // unsent.
    xcb_flush(x11->connection());
}
