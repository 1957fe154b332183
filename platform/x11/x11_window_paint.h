#pragma once

#include "platform/window_paint.h"

#include <cstdint>
#include <xcb/xcb.h>

// Window_Paint on Qt's X connection: one PutImage, with nothing to wait for. Only where the
// server takes a 32-bit pixel in the picture's own byte order and colour masks, which is
// Qt's RGB32 on a little-endian server at depth 24 or 32; elsewhere put() says no and the
// window paints through Qt.
class X11_Window_Paint : public Window_Paint {
public:
    X11_Window_Paint() = default;
    ~X11_Window_Paint() override;
    X11_Window_Paint(const X11_Window_Paint&) = delete;
    X11_Window_Paint& operator=(const X11_Window_Paint&) = delete;

    bool put(WId window, const QImage& picture, QPoint at) override;
    // Reads the window's depth and visual and the server's largest request (one round trip) and
    // makes a graphics context.
    void prepare(WId window) override;

private:
    bool connect();

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_gcontext_t context_ = 0;
    std::uint8_t depth_ = 0;
    bool takesRgb32_ = false;
    std::uint32_t largestRequest_ = 0; // in 4-byte units
};
