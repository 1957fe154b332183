#pragma once

#include <QGuiApplication>

// The X connection of Qt's xcb platform; nothing on any other platform (the offscreen one may
// answer to the X11 interface without being connected to a server).
inline QNativeInterface::QX11Application* xcbApplication() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}
