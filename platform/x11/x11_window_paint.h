#pragma once

#include "platform/window_paint.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

// Window_Paint on Qt's X connection: a thread of its own sleeps on a timer at the local minute
// boundaries (a timerfd on the wall clock, cancelled when the clock is set or the machine
// resumes) and sends each minute's pictures as PutImage requests, which wait for no reply. Qt's
// threads, the main one included, sleep on meanwhile. Only where the server takes a 32-bit pixel
// in the picture's own byte order and colour masks, which is Qt's RGB32 on a little-endian
// server at depth 24 or 32; elsewhere putEachMinute() says no and the window paints through Qt.
class X11_Window_Paint : public Window_Paint {
public:
    X11_Window_Paint();
    ~X11_Window_Paint() override;
    X11_Window_Paint(const X11_Window_Paint&) = delete;
    X11_Window_Paint& operator=(const X11_Window_Paint&) = delete;

    // Reads the window's depth and visual and the server's largest request (one round trip) and
    // makes a graphics context.
    void prepare(WId window) override;
    bool putEachMinute(const Quiet_Run& run) override;
    int stopPutting() override;

private:
    bool connect();
    void prepareLocked(WId window);
    bool canPut(const QImage& picture) const;
    void putReached();
    void endRun();
    void finishRun();
    void putOnTimer();

    std::mutex mutex_; // everything below, between the caller and the thread
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_gcontext_t context_ = 0;
    std::uint8_t depth_ = 0;
    bool takesRgb32_ = false;
    std::uint32_t largestRequest_ = 0; // in 4-byte units

    // One PutImage of the run, in the thread's terms.
    struct Put {
        std::time_t at; // the start of its minute on the wall clock
        int minute;
        const uchar* bits; // of a picture that run_ holds
        std::uint32_t bytes;
        std::uint16_t width, height;
        std::int16_t x, y;
    };
    Quiet_Run run_{};
    std::vector<Put> puts_;
    std::size_t nextPut_ = 0; // the first of puts_ not sent yet
    std::time_t runEnd_ = 0;  // the end of the run's hour
    int lastPut_ = -1;
    bool quit_ = false;
    int timer_ = -1;
    std::thread thread_; // started with the first run
};
