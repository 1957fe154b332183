/*
 * Moves a window along with the pointer while the left button is held, from X motion events taken
 * before Qt handles them. start() quiets the window's structure events, installs the native event
 * filter and tries for a pointer grab; with a grab the filter only swallows the moves, without one
 * it places the window itself. stop() undoes this and keeps the last corner. Separately,
 * askSelectedEvents() sends a question whose answer takeMasterMovesOnly() collects later, so it
 * must come first; the pair narrows the window's motion events to those of master devices.
 */
#include "platform/x11/motion_feed.h"

#include "platform/x11/window_position.h"
#include "platform/x11/xcb_application.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <utility>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xinput.h>
// Last: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>

Motion_Feed::Motion_Feed(QWidget& window) : window_(window) {}

Motion_Feed::~Motion_Feed() {
    stop();
    forgetSelectionAsked();
}

namespace {

// The display Qt's connection went to; nullptr (DISPLAY) where Qt has no Xlib display.
const char* displayName(QNativeInterface::QX11Application& x11) {
    auto* display = static_cast<Display*>(x11.display());
    return display ? DisplayString(display) : nullptr;
}

// One device's entry in a list of XInput2 event masks, as the selection request takes it.
void appendMask(std::vector<std::uint8_t>& list, xcb_input_device_id_t device,
                const std::vector<std::uint32_t>& mask) {
    // The length counts 4-byte words, so a one-word mask makes an entry of 4 + 4 = 8 bytes.
    const xcb_input_event_mask_t header{device, static_cast<std::uint16_t>(mask.size())};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&header);
    list.insert(list.end(), bytes, bytes + sizeof header);
    const auto* words = reinterpret_cast<const std::uint8_t*>(mask.data());
    list.insert(list.end(), words, words + mask.size() * sizeof(std::uint32_t));
}

// The XInput extension's major opcode, which its events carry; 0 where the server lacks it.
std::uint8_t inputOpcode(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    return input && input->present ? input->major_opcode : 0;
}

} // namespace

void Motion_Feed::askSelectedEvents() {
    // At most one question is open at a time.
    forgetSelectionAsked();
    auto* x11 = xcbApplication();
    const QWindow* handle = window_.windowHandle();
    if (!x11 || !handle || !handle->handle())
        return;
    xcb_connection_t* connection = x11->connection();
    // xcb shuts the whole connection down when asked to send a request of an extension the server
    // lacks.
    if (inputOpcode(connection) == 0)
        return;
    // Kept with the question, as the answer holds for this window only.
    selectionWindow_ = static_cast<xcb_window_t>(handle->winId());
    selectionAsked_ = xcb_input_xi_get_selected_events(connection, selectionWindow_).sequence;
    // Sent now, the answer is back before the window's first paint is due.
    xcb_flush(connection);
}

void Motion_Feed::forgetSelectionAsked() {
    if (!selectionAsked_)
        return;
    // xcb would otherwise hold on to an answer that nobody collects.
    if (auto* x11 = xcbApplication())
        xcb_discard_reply(x11->connection(), *selectionAsked_);
    selectionAsked_.reset();
}

void Motion_Feed::takeMasterMovesOnly() {
    auto* x11 = xcbApplication();
    if (!x11 || !selectionAsked_)
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t window = selectionWindow_;
    xcb_input_xi_get_selected_events_reply_t* reply = xcb_input_xi_get_selected_events_reply(
        connection, xcb_input_xi_get_selected_events_cookie_t{*selectionAsked_}, nullptr);
    // An answer can be collected only once, so the number is dropped even when no reply came.
    selectionAsked_.reset();
    if (!reply)
        return;
    std::vector<std::uint32_t> allDevices;
    // One zero word, so that the motion bit has a place to go when nothing is selected for the
    // masters yet; an empty mask in the answer leaves it standing.
    std::vector<std::uint32_t> masters{0};
    for (auto masks = xcb_input_xi_get_selected_events_masks_iterator(reply); masks.rem;
         xcb_input_event_mask_next(&masks)) {
        const std::uint32_t* words = xcb_input_event_mask_mask(masks.data);
        const std::vector<std::uint32_t> mask(words, words + masks.data->mask_len);
        if (masks.data->deviceid == XCB_INPUT_DEVICE_ALL)
            allDevices = mask;
        else if (masks.data->deviceid == XCB_INPUT_DEVICE_ALL_MASTER && !mask.empty())
            masters = mask;
    }
    std::free(reply);
    constexpr std::uint32_t moves = XCB_INPUT_XI_EVENT_MASK_MOTION;
    // Without motion selected for all devices there is nothing to hand over, so a repeated call
    // changes nothing.
    if (allDevices.empty() || !(allDevices[0] & moves))
        return;
    // Only the motion bit changes hands. The request replaces the whole mask of each device it
    // names, so the other bits must be sent along as they were.
    allDevices[0] &= ~moves;
    masters[0] |= moves;
    std::vector<std::uint8_t> list;
    appendMask(list, XCB_INPUT_DEVICE_ALL, allDevices);
    appendMask(list, XCB_INPUT_DEVICE_ALL_MASTER, masters);
    xcb_input_xi_select_events(connection, window, 2,
                               reinterpret_cast<const xcb_input_event_mask_t*>(list.data()));
    xcb_flush(connection);
}

bool Motion_Feed::start(QPoint corner, Pointer_Grab::Placement place) {
    // A feed under way keeps its own corner and placement; the ones passed here are ignored.
    if (running())
        return true;
    auto* x11 = xcbApplication();
    const QWindow* handle = window_.windowHandle();
    if (!x11 || !screensUnscaled() || !handle || !handle->handle() || !window_.isVisible())
        return false;
    xcb_connection_t* connection = x11->connection();
    const std::uint8_t opcode = inputOpcode(connection);
    if (opcode == 0)
        return false;
    const auto window = static_cast<xcb_window_t>(handle->winId());
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return false;
    // What this connection alone has selected on the window; stop() puts it back.
    eventMask_ = attributes->your_event_mask;
    std::free(attributes);
    // Without structure events the window's own moves are no longer reported back through this
    // mask during the drag.
    const std::uint32_t quieter = eventMask_ & ~std::uint32_t{XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &quieter);
    xcb_flush(connection);
    // Set before the filter goes in, since it compares events with these and places the window by
    // them.
    native_ = window;
    inputOpcode_ = opcode;
    corner_ = corner;
    place_ = std::move(place);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // This may yield no grab; the feed runs all the same, with the filter moving the window.
    grab_ = Pointer_Grab::take(displayName(*x11), connection, window, corner, place_);
    return true;
}

void Motion_Feed::stop() {
    if (!running())
        return;
    if (grab_) {
        grab_->end();
        // Copied before the grab is let go, so that corner() still tells the last place after the
        // stop.
        corner_ = grab_->corner();
        grab_.reset();
    }
    QCoreApplication::instance()->removeNativeEventFilter(this);
    place_ = nullptr;
    if (auto* x11 = xcbApplication()) {
        xcb_change_window_attributes(x11->connection(), native_, XCB_CW_EVENT_MASK, &eventMask_);
        xcb_flush(x11->connection());
    }
}

bool Motion_Feed::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_ge_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off: 0xa3 counts as
    // 0x23, the generic event.
    if ((event->response_type & ~0x80) != XCB_GE_GENERIC || event->extension != inputOpcode_ ||
        event->event_type != XCB_INPUT_MOTION)
        return false;
    const auto* motion = static_cast<const xcb_input_motion_event_t*>(message);
    // Where Qt still asks for every device's moves, each also comes from the device that made
    // it; Qt reads that one for scrolling only.
    if (motion->event != native_ || motion->deviceid == motion->sourceid)
        return false;
    const std::uint32_t* buttons = xcb_input_button_press_button_mask(motion);
    // Bit n stands for button n, so bit 1 is the left one. A move that carries no mask words
    // counts as no button held.
    const bool leftHeld = motion->buttons_len > 0 && (buttons[0] & (1U << 1)) != 0;
    // The first move without the button ends the feed and still goes on to Qt.
    if (!leftHeld) {
        stop();
        return false;
    }
    // With the pointer held elsewhere, this move came before the grab: newer ones follow there.
    if (grab_)
        return true;
    // Root coordinates are 16.16 fixed point: 6586368 / 65536 = 100.5 pixels.
    const QPoint to = place_(corner_, QPointF(motion->root_x / 65536.0, motion->root_y / 65536.0));
    // A move that leads to the same corner does not place the window again.
    if (to != corner_) {
        corner_ = to;
        moveFrameTo(window_, to);
    }
    // Qt does not get to see a move dealt with here.
    return true;
}

QPoint Motion_Feed::corner() const {
    return grab_ ? grab_->corner() : corner_;
}
