#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointF>
#include <cstdint>
#include <functional>
#include <memory>

class Pointer_Grab;
class QWidget;

// Hands the pointer moves of a drag that moves a top-level window straight from the X
// connection to the drag, for as long as the drag lasts. Through Qt each step would cost the
// program several wake-ups: Qt queues a move before it delivers it, and the window manager
// answers every move of the window with a ConfigureNotify, for which Qt asks the server for the
// frame's extents once more. While the feed runs, the window's moves with the left button held
// reach only `follow` (screen pixels) and the window does not listen for ConfigureNotify, so Qt
// still has the window where the drag began: whoever stops the feed tells Qt where it went.
// A move without the left button (its release went elsewhere) stops the feed and goes to Qt.
// Where it can, the feed reads the moves on a connection of its own (Pointer_Grab), which
// holds the pointer for the drag's length; the native event filter takes those that reach Qt
// all the same (while the pointer passes from one connection to the other, or where that one
// could not take it).
// Runs only on X with no scaled screen, where the program's pixels are the server's; elsewhere
// start() returns false and the moves reach the window through Qt.
class Motion_Feed : public QAbstractNativeEventFilter {
public:
    explicit Motion_Feed(QWidget& window);
    ~Motion_Feed() override;
    Motion_Feed(const Motion_Feed&) = delete;
    Motion_Feed& operator=(const Motion_Feed&) = delete;

    // Qt asks for the window's XInput2 events from all devices, so each move comes twice: from
    // the master pointer and from the device that made it, which Qt reads only for smooth
    // scrolling and tablets, neither of which a dragged window has. This asks for the moves of
    // master pointers alone. It must come before a press: the press's grab keeps the selection
    // it finds. Does nothing outside X.
    void takeMasterMovesOnly();
    bool start(std::function<void(QPointF)> follow);
    void stop();
    bool running() const { return follow_ != nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    std::function<void(QPointF)> follow_;
    std::unique_ptr<Pointer_Grab> grab_;
    std::uint32_t native_ = 0;    // the window's X id while the feed runs
    std::uint32_t eventMask_ = 0; // what the window listened for before
    std::uint8_t inputOpcode_ = 0;
};
