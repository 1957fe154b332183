#include "platform/x11/x11_window_paint.h"

#include "platform/x11/xcb_application.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>
#include <utility>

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

// The wall clock's second now, read precisely (time() lags behind the timer's expiry), and the
// local time it shows.
std::time_t wallClockNow(std::tm& local) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    localtime_r(&now.tv_sec, &local);
    return now.tv_sec;
}

} // namespace

X11_Window_Paint::X11_Window_Paint() : timer_(timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC)) {}

X11_Window_Paint::~X11_Window_Paint() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        // Expires at once, which ends the thread's wait.
        itimerspec soon{};
        soon.it_value.tv_nsec = 1;
        if (timer_ >= 0)
            timerfd_settime(timer_, 0, &soon, nullptr);
    }
    if (thread_.joinable())
        thread_.join();
    if (timer_ >= 0)
        close(timer_);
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

void X11_Window_Paint::prepare(WId window) {
    std::lock_guard lock(mutex_);
    prepareLocked(window);
}

void X11_Window_Paint::prepareLocked(WId window) {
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

bool X11_Window_Paint::canPut(const QImage& picture) const {
    const auto bytes = static_cast<std::uint32_t>(picture.sizeInBytes());
    return takesRgb32_ && picture.format() == QImage::Format_RGB32 &&
           (putImageHeaderBytes + bytes) / 4 <= largestRequest_;
}

// Each minute of the run starts 60 seconds after the one before it: the run lies inside one
// hour, which no change of the zone's offset interrupts.
bool X11_Window_Paint::putEachMinute(const Quiet_Run& run) {
    std::lock_guard lock(mutex_);
    endRun();
    if (timer_ < 0 || !run.window || !connect())
        return false;
    std::tm local{};
    const std::time_t now = wallClockNow(local);
    if (local.tm_mday != run.day || local.tm_hour != run.hour)
        return false;
    if (run.window != window_)
        prepareLocked(run.window);
    const std::time_t hourStart = now - local.tm_min * 60 - local.tm_sec;
    run_ = run;
    for (const Minute& minute : run_.minutes) {
        for (const Picture& each : minute.pictures) {
            const QImage& picture = each.picture;
            if (!canPut(picture)) {
                endRun();
                return false;
            }
            puts_.push_back({hourStart + minute.minute * 60, minute.minute, picture.constBits(),
                             static_cast<std::uint32_t>(picture.sizeInBytes()),
                             static_cast<std::uint16_t>(picture.width()),
                             static_cast<std::uint16_t>(picture.height()),
                             static_cast<std::int16_t>(each.at.x()),
                             static_cast<std::int16_t>(each.at.y())});
        }
    }
    if (puts_.empty()) {
        endRun();
        return false;
    }
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { putOnTimer(); });
        } catch (const std::system_error&) {
            endRun();
            return false;
        }
        pthread_setname_np(thread_.native_handle(), "QuietMinutes");
    }
    runEnd_ = hourStart + 3600;
    lastPut_ = -1;
    itimerspec at{};
    at.it_value.tv_sec = puts_.front().at;
    at.it_interval.tv_sec = 60;
    timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr);
    putReached();
    return true;
}

int X11_Window_Paint::stopPutting() {
    std::lock_guard lock(mutex_);
    endRun();
    return std::exchange(lastPut_, -1);
}

void X11_Window_Paint::endRun() {
    finishRun();
    puts_.clear();
    nextPut_ = 0;
    run_ = {};
}

// Also from the thread, which frees nothing: a thread that never allocates gets no memory arena
// of its own.
void X11_Window_Paint::finishRun() {
    nextPut_ = puts_.size();
    const itimerspec disarmed{};
    if (timer_ >= 0)
        timerfd_settime(timer_, 0, &disarmed, nullptr);
}

// What the thread does at a boundary: the clock's second, a few numbers to compare, the
// requests. After the run's hour the run is over; the program's own wake source has it then.
void X11_Window_Paint::putReached() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec >= runEnd_) {
        finishRun();
        return;
    }
    const std::size_t first = nextPut_;
    for (; nextPut_ < puts_.size() && puts_[nextPut_].at <= now.tv_sec; ++nextPut_) {
        const Put& put = puts_[nextPut_];
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, context_, put.width,
                      put.height, put.x, put.y, 0, depth_, put.bytes, put.bits);
        lastPut_ = put.minute;
    }
    if (nextPut_ != first)
        xcb_flush(connection_);
    if (nextPut_ == puts_.size())
        finishRun();
}

// The thread. A cancelled timer (the clock set, the machine resumed) ends the run: the program's
// wake source sees the same and ticks.
void X11_Window_Paint::putOnTimer() {
    for (;;) {
        std::uint64_t expirations = 0;
        const bool expired = read(timer_, &expirations, sizeof expirations) > 0;
        const bool cancelled = !expired && errno == ECANCELED;
        std::lock_guard lock(mutex_);
        if (quit_)
            return;
        if (expired)
            putReached();
        else if (cancelled)
            finishRun();
    }
}
