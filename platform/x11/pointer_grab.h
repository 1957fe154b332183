#pragma once

#include <QPoint>
#include <QPointF>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

// The pointer held by an X connection of the drag's own, for as long as the drag lasts, and read
// by a thread of its own that moves the window itself. On Qt's connection each pointer move
// woke Qt's event thread, which handed it over to the main thread and its event loop. Qt's
// connection holds the pointer from the press (the press's grab); take() makes it let go and
// this connection grab it. A move with the left button held puts the window where `place` says
// (the latest of the moves read together only); `place` runs on the grab's thread. Every other
// pointer event goes on to the window as the core event Qt reads alike, so Qt still sees the
// release, a press of another button and a move without the left button; after the release of
// the left button, or a move without it, the pointer is let go at once. Destroying the grab
// ends the thread and closes the connection, which lets the pointer go too.
class Pointer_Grab {
public:
    // Where the window goes for the pointer at `pointer` (screen pixels) when it stands at
    // `corner` (its frame's corner, pixels).
    using Placement = std::function<QPoint(QPoint corner, QPointF pointer)>;

    // nullptr when the connection cannot be opened, or the pointer not taken (Qt's connection
    // holds it no more then).
    static std::unique_ptr<Pointer_Grab> take(const char* display, xcb_connection_t* qt,
                                              xcb_window_t window, QPoint corner, Placement place);
    ~Pointer_Grab();
    Pointer_Grab(const Pointer_Grab&) = delete;
    Pointer_Grab& operator=(const Pointer_Grab&) = delete;

    // Ends the thread; the pointer stays held until the grab is destroyed.
    void end();
    // Where the grab last put the window.
    QPoint corner() const;

private:
    Pointer_Grab(xcb_connection_t* connection, xcb_window_t window, QPoint corner, Placement place);
    bool grab(xcb_connection_t* qt);
    void run();
    void readEvents();
    void moveTo(QPointF pointer);
    void letGo();
    void forward(const xcb_input_button_press_event_t& event);

    xcb_connection_t* connection_;
    xcb_window_t window_;
    Placement place_;
    std::uint8_t inputOpcode_ = 0;
    std::uint16_t device_ = 0;
    bool holding_ = false;
    int stop_ = -1; // an eventfd that ends the thread
    mutable std::mutex cornerLock_;
    QPoint corner_;
    std::thread reader_;
};
