#include "platform/x11/x11_window_paint.h"

#include "platform/x11/xcb_application.h"

#include <cstdlib>

namespace {

// Whether the server keeps a pixel of this depth in 32 bits, least significant byte first.
bool takes32BitPixels(const xcb_setup_t* setup, std::uint8_t depth) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format)) {
        if (format.data->depth == depth)
            return format.data->bits_per_pixel == 32;
    }
    return false;
}

const xcb_visualtype_t* findVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
             xcb_depth_next(&depth)) {
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                 xcb_visualtype_next(&visual)) {
                if (visual.data->visual_id == id)
                    return visual.data;
            }
        }
    }
    return nullptr;
}

// Red, green and blue from the high byte down, as in Qt's RGB32.
bool hasRgb32Colours(const xcb_visualtype_t* visual) {
    return visual && visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
           visual->blue_mask == 0xff;
}

constexpr std::uint32_t putImageHeaderBytes = 24;

} // namespace

X11_Window_Paint::~X11_Window_Paint() {
    if (context_)
        xcb_free_gc(connection_, context_);
}

bool X11_Window_Paint::connect() {
    if (!connection_) {
        if (QNativeInterface::QX11Application* x11 = xcbApplication())
            connection_ = x11->connection();
    }
    return connection_;
}

bool X11_Window_Paint::put(WId window, const QImage& picture, QPoint at) {
    if (!window || picture.format() != QImage::Format_RGB32 || !connect())
        return false;
    if (window != window_)
        prepare(window);
    const auto bytes = static_cast<std::uint32_t>(picture.sizeInBytes());
    if (!takesRgb32_ || (putImageHeaderBytes + bytes) / 4 > largestRequest_)
        return false;
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, context_,
                  static_cast<std::uint16_t>(picture.width()),
                  static_cast<std::uint16_t>(picture.height()), static_cast<std::int16_t>(at.x()),
                  static_cast<std::int16_t>(at.y()), 0, depth_, bytes, picture.constBits());
    xcb_flush(connection_);
    return true;
}

void X11_Window_Paint::prepare(WId window) {
    if (!connect())
        return;
    if (context_)
        xcb_free_gc(connection_, context_);
    context_ = 0;
    window_ = static_cast<xcb_window_t>(window);
    takesRgb32_ = false;
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection_, window_);
    const xcb_get_window_attributes_cookie_t attributesAsked =
        xcb_get_window_attributes(connection_, window_);
    largestRequest_ = xcb_get_maximum_request_length(connection_);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, geometryAsked, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection_, attributesAsked, nullptr);
    if (geometry && attributes) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        depth_ = geometry->depth;
        takesRgb32_ = (depth_ == 24 || depth_ == 32) && takes32BitPixels(setup, depth_) &&
                      hasRgb32Colours(findVisual(setup, attributes->visual));
    }
    std::free(geometry);
    std::free(attributes);
    if (!takesRgb32_)
        return;
    context_ = xcb_generate_id(connection_);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection_, context_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    xcb_flush(connection_);
}
