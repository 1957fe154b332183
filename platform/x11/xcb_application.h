#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// The X connection of Qt's xcb platform; nothing on any other platform (the offscreen one may
// answer to the X11 interface without being connected to a server).
inline QNativeInterface::QX11Application* xcbApplication() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

// Whether the program's pixels are the server's: no screen is scaled (across scaled screens
// only Qt maps one to the other).
inline bool screensUnscaled() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::none_of(screens.begin(), screens.end(),
                        [](const QScreen* screen) { return screen->devicePixelRatio() != 1; });
}

// The atom of a name on the X server; XCB_ATOM_NONE when the server does not answer.
inline xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}
