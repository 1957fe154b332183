#pragma once

#include "platform/x11/pointer_grab.h"

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

// Moves a top-level window with the pointer, straight from the X connection, for as long as a
// drag lasts. Through Qt each step would cost the program several wake-ups: Qt queues a move
// before it delivers it, and the window manager answers every move of the window with a
// ConfigureNotify, for which Qt asks the server for the frame's extents once more. While the
// feed runs, the window's moves with the left button held put the window where `place` says
// (Pointer_Grab::Placement) and the window does not listen for ConfigureNotify, so Qt still has
// the window where the drag began: whoever stops the feed tells Qt where it went (corner()).
// Where it can, the feed reads the moves on a connection and a thread of its own (Pointer_Grab),
// `place` then running on that thread. Otherwise Qt's connection carries them to a native
// event filter, and a move without the left button (its release went elsewhere) stops the feed
// and goes on to Qt.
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
    // it finds. Qt's selection is asked for as the window is shown, before it is mapped, and the
    // answer read from the event loop after the show, so the map waits for no round trip and a
    // press, which needs a painted window, finds the new selection. Without an answer asked for
    // (outside X) it does nothing.
    void askSelectedEvents();
    void takeMasterMovesOnly();
    // corner: where the window's frame stands now, pixels.
    bool start(QPoint corner, Pointer_Grab::Placement place);
    void stop();
    bool running() const { return place_ != nullptr; }
    // Where the feed last put the window's frame.
    QPoint corner() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    Pointer_Grab::Placement place_;
    QPoint corner_; // where the native event filter last put the window
    std::unique_ptr<Pointer_Grab> grab_;
    std::uint32_t native_ = 0;    // the window's X id while the feed runs
    std::uint32_t eventMask_ = 0; // what the window listened for before
    std::uint8_t inputOpcode_ = 0;
    // The request for Qt's selection on selectionWindow_ whose answer has not been read.
    std::optional<unsigned int> selectionAsked_;
    std::uint32_t selectionWindow_ = 0;

    void forgetSelectionAsked();
};
