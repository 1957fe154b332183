#pragma once

#include <QObject>
#include <QPointF>
#include <cstdint>
#include <functional>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

class QSocketNotifier;

// The pointer held by an X connection of the drag's own, read on the main thread, for as long
// as the drag lasts. On Qt's connection each pointer move woke two threads: Qt's event thread
// read it and handed it over to the main thread. Qt's connection holds the pointer from the
// press (the press's grab); take() makes it let go and this connection grab it. Moves with the
// left button held go to `follow`, the latest of those read together only. Every other pointer
// event goes on to the window as the core event Qt reads alike, so Qt still sees the release,
// a press of another button and a move without the left button; after the release of the left
// button, or a move without it, the pointer is let go at once. Destroying the grab closes the
// connection, which lets the pointer go too.
class Pointer_Grab : public QObject {
public:
    // nullptr when the connection cannot be opened, or the pointer not taken (Qt's connection
    // holds it no more then).
    static std::unique_ptr<Pointer_Grab> take(const char* display, xcb_connection_t* qt,
                                              xcb_window_t window,
                                              std::function<void(QPointF)> follow);
    ~Pointer_Grab() override;
    Pointer_Grab(const Pointer_Grab&) = delete;
    Pointer_Grab& operator=(const Pointer_Grab&) = delete;

private:
    Pointer_Grab(xcb_connection_t* connection, xcb_window_t window,
                 std::function<void(QPointF)> follow);
    bool grab(xcb_connection_t* qt);
    void readEvents();
    void letGo();
    void forward(const xcb_input_button_press_event_t& event);

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::function<void(QPointF)> follow_;
    std::uint8_t inputOpcode_ = 0;
    std::uint16_t device_ = 0;
    bool holding_ = false;
    QSocketNotifier* notifier_ = nullptr;
};
