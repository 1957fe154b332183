/*
 * Holds the pointer on a private X connection and moves one window from a thread that reads that
 * connection. take() opens the connection, has the other one let go, grabs the pointer and starts
 * the thread last. The thread waits in run(); readEvents() then sends held-button moves to
 * moveTo() and passes other pointer events through forward(). Both threads touch corner_, which
 * cornerLock_ guards, while an eventfd tells the thread to end.
 */
#include "platform/x11/pointer_grab.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace {

// Bit n of the mask stands for button n, so the left button is 0x2. The mask trails the event in
// buttons_len words, and with none there is no word 0 to read.
bool leftHeld(const xcb_input_button_press_event_t& event) {
    const std::uint32_t* buttons = xcb_input_button_press_button_mask(&event);
    return event.buttons_len > 0 && (buttons[0] & (1U << 1)) != 0;
}

// The value is 16.16 fixed point and the shift rounds down: 10.5 (0x000A8000) gives 10, -0.5 gives
// -1.
std::int16_t pixels(xcb_input_fp1616_t value) {
    return static_cast<std::int16_t>(value >> 16);
}

// The core protocol's state of the buttons and modifiers at an XInput2 event.
std::uint16_t coreState(const xcb_input_button_press_event_t& event) {
    // Modifiers fill bits 0 to 7 and the keyboard group bits 13 and 14. Shift with group 1 and the
    // left button gives 0x1 + 0x2000 + 0x100 = 0x2101.
    std::uint32_t state = (event.mods.effective & 0xff) | ((event.group.effective & 3U) << 13);
    const std::uint32_t* buttons = xcb_input_button_press_button_mask(&event);
    // The core state has bits for buttons 1 to 5 only, from bit 8 up: button 3 sets 0x400.
    for (int button = 1; button <= 5 && event.buttons_len > 0; ++button) {
        if (buttons[0] & (1U << button))
            state |= std::uint32_t{XCB_BUTTON_MASK_1} << (button - 1);
    }
    return static_cast<std::uint16_t>(state);
}

} // namespace

Pointer_Grab::Pointer_Grab(xcb_connection_t* connection, xcb_window_t window, QPoint corner,
                           Placement place)
    : connection_(connection), window_(window), place_(std::move(place)), corner_(corner) {}

// The thread uses both the eventfd and the connection, so it is joined before either is closed.
Pointer_Grab::~Pointer_Grab() {
    end();
    if (stop_ >= 0)
        close(stop_);
    xcb_disconnect(connection_);
}

std::unique_ptr<Pointer_Grab> Pointer_Grab::take(const char* display, xcb_connection_t* qt,
                                                 xcb_window_t window, QPoint corner,
                                                 Placement place) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    // xcb_connect returns an object even when it fails, and that too must be disconnected. Owned
    // by the grab from here on, it is closed on each failure path by the destructor.
    std::unique_ptr<Pointer_Grab> grab(
        new Pointer_Grab(connection, window, corner, std::move(place)));
    if (xcb_connection_has_error(connection) || !grab->grab(qt))
        return nullptr;
    return grab;
}

// A second call, such as the destructor's after an explicit one, finds nothing to join and
// returns. The thread itself, and so `place`, must not call this: it would be joining itself.
void Pointer_Grab::end() {
    if (!reader_.joinable())
        return;
    // An eventfd takes exactly 8 bytes. Nothing reads the count back, so it stays readable and the
    // thread sees it even if it was not yet in poll().
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(stop_, &one, sizeof one);
    reader_.join();
}

QPoint Pointer_Grab::corner() const {
    const std::lock_guard lock(cornerLock_);
    return corner_;
}

bool Pointer_Grab::grab(xcb_connection_t* qt) {
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection_, &xcb_input_id);
    if (!input || !input->present)
        return false;
    inputOpcode_ = input->major_opcode;
    // The server takes XInput2 requests from a client that gave its version.
    xcb_input_xi_query_version_reply_t* version = xcb_input_xi_query_version_reply(
        connection_, xcb_input_xi_query_version(connection_, 2, 0), nullptr);
    const bool xi2 = version && version->major_version >= 2;
    std::free(version);
    xcb_input_xi_get_client_pointer_reply_t* pointer = xcb_input_xi_get_client_pointer_reply(
        connection_, xcb_input_xi_get_client_pointer(connection_, window_), nullptr);
    if (!xi2 || !pointer) {
        std::free(pointer);
        return false;
    }
    device_ = pointer->deviceid;
    std::free(pointer);
    // Qt's connection lets go first: the server refuses a grab while another client holds the
    // pointer. Its reply to a request sent after says it has.
    xcb_input_xi_ungrab_device(qt, XCB_CURRENT_TIME, device_);
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
    const std::uint32_t mask = XCB_INPUT_XI_EVENT_MASK_MOTION |
                               XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS |
                               XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE;
    // Asynchronous modes keep events flowing without the client having to release each one. With
    // no owner events, they are reported relative to window_, whichever window lies under the
    // pointer.
    xcb_input_xi_grab_device_reply_t* reply = xcb_input_xi_grab_device_reply(
        connection_,
        xcb_input_xi_grab_device(connection_, window_, XCB_CURRENT_TIME, XCB_CURSOR_NONE, device_,
                                 XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC,
                                 XCB_INPUT_GRAB_OWNER_NO_OWNER, 1, &mask),
        nullptr);
    holding_ = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (!holding_)
        return false;
    stop_ = eventfd(0, EFD_CLOEXEC);
    if (stop_ < 0)
        return false;
    // Started last, because the thread reads inputOpcode_, device_, holding_ and stop_ without a
    // lock; from here on holding_ belongs to it alone.
    reader_ = std::thread([this] { run(); });
    return true;
}

void Pointer_Grab::run() {
    pollfd waits[] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {stop_, POLLIN, 0}};
    do {
        readEvents(); // first what came while the replies were awaited, waiting in xcb's queue
        // A connection error is permanent, so there is nothing left to wait for.
        if (xcb_connection_has_error(connection_))
            return;
        // Waits without a time limit; a signal's EINTR only starts the wait again.
        while (poll(waits, 2, -1) < 0) {
            if (errno != EINTR)
                return;
        }
    } while (!(waits[1].revents & POLLIN));
}

void Pointer_Grab::readEvents() {
    // Of moves read together only the latest counts: the window goes straight there.
    std::optional<QPointF> latest;
    // Called before any other pointer event is handled, so the window catches up first: moves to
    // 100, 110 and 120 followed by a release make one request for 120, then the release is
    // handled.
    const auto followLatest = [&] {
        if (latest)
            moveTo(*latest);
        latest.reset();
    };
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        const auto* pointer = reinterpret_cast<const xcb_input_button_press_event_t*>(event);
        // The top bit only marks an event sent by a client. The extension is checked before the
        // XInput2 fields are read, since other events have another layout.
        if ((event->response_type & ~0x80) == XCB_GE_GENERIC &&
            generic->extension == inputOpcode_) {
            const bool motion = generic->event_type == XCB_INPUT_MOTION;
            if (motion && holding_ && leftHeld(*pointer)) {
                // Division keeps the fraction that pixels() drops, so `place` gets 10.5 as 10.5.
                latest = QPointF(pointer->root_x / 65536.0, pointer->root_y / 65536.0);
            } else {
                followLatest();
                // The ungrab goes out ahead of the forwarded event on the same connection, so the
                // pointer is already free when Qt hears of the release.
                if ((generic->event_type == XCB_INPUT_BUTTON_RELEASE && pointer->detail == 1) ||
                    (motion && !leftHeld(*pointer)))
                    letGo();
                forward(*pointer);
            }
        }
        std::free(event);
    }
    // Moves at the end of the batch have no later event to trigger them.
    followLatest();
    xcb_flush(connection_);
}

void Pointer_Grab::moveTo(QPointF pointer) {
    // `place` runs outside the lock, so a slow one does not hold up corner() on another thread.
    // Only this thread writes corner_, so `from` cannot go stale meanwhile.
    const QPoint from = corner();
    const QPoint to = place_(from, pointer);
    if (to == from)
        return;
    // The window's gravity is north-west: the position given is the frame's corner.
    const std::uint32_t position[] = {static_cast<std::uint32_t>(to.x()),
                                      static_cast<std::uint32_t>(to.y())};
    xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    const std::lock_guard lock(cornerLock_);
    corner_ = to;
}

void Pointer_Grab::letGo() {
    // Later moves without the button come here again and must not ungrab twice.
    if (!holding_)
        return;
    xcb_input_xi_ungrab_device(connection_, XCB_CURRENT_TIME, device_);
    xcb_flush(connection_);
    holding_ = false;
}

// Sent with no event mask, an event goes to the client that made the window: Qt's connection.
void Pointer_Grab::forward(const xcb_input_button_press_event_t& event) {
    // Press, release and motion share this 32-byte core layout, the size xcb_send_event reads, so
    // one zeroed struct serves all three.
    xcb_button_press_event_t core{};
    switch (event.event_type) {
    case XCB_INPUT_BUTTON_PRESS:
        core.response_type = XCB_BUTTON_PRESS;
        break;
    case XCB_INPUT_BUTTON_RELEASE:
        core.response_type = XCB_BUTTON_RELEASE;
        break;
    case XCB_INPUT_MOTION:
        core.response_type = XCB_MOTION_NOTIFY;
        break;
    default:
        return;
    }
    core.detail = event.event_type == XCB_INPUT_MOTION ? std::uint8_t{XCB_MOTION_NORMAL}
                                                       : static_cast<std::uint8_t>(event.detail);
    core.time = event.time;
    core.root = event.root;
    core.event = window_;
    core.child = event.child;
    core.root_x = pixels(event.root_x);
    core.root_y = pixels(event.root_y);
    core.event_x = pixels(event.event_x);
    core.event_y = pixels(event.event_y);
    core.state = coreState(event);
    core.same_screen = 1;
    xcb_send_event(connection_, false, window_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&core));
}
