#include "platform/x11/task_bar_skip.h"

#include "platform/x11/xcb_application.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Adds the skip states to the states the unmapped window already carries. The three names are
// asked for at once and the states once the first is known: two round trips to the server, on
// the way to the clock's first paint, where asking one by one took four.
void addSkipStates(xcb_connection_t* connection, xcb_window_t window) {
    const char* const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                 "_NET_WM_STATE_SKIP_PAGER"};
    std::array<xcb_intern_atom_cookie_t, 3> asked{};
    for (std::size_t i = 0; i < asked.size(); ++i)
        asked[i] = xcb_intern_atom(connection, 0, std::strlen(names[i]), names[i]);
    std::array<xcb_atom_t, 3> named{};
    for (std::size_t i = 0; i < named.size(); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, asked[i], nullptr);
        named[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    const xcb_atom_t state = named[0];
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    if (reply && reply->format == 32) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(held, held + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    for (const xcb_atom_t skip : {named[1], named[2]}) {
        if (std::find(atoms.begin(), atoms.end(), skip) == atoms.end())
            atoms.push_back(skip);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

} // namespace

Task_Bar_Skip::Task_Bar_Skip(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

// The show event comes after the native window is made and before it is mapped.
bool Task_Bar_Skip::eventFilter(QObject*, QEvent* event) {
    auto* x11 = xcbApplication();
    if (event->type() == QEvent::Show && x11 && window_.windowHandle() &&
        window_.windowHandle()->handle())
        addSkipStates(x11->connection(), static_cast<xcb_window_t>(window_.winId()));
    return false;
}
