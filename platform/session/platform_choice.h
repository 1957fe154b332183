#pragma once

#include <QString>
#include <QStringList>

// What decides the Qt platform plugin at start-up. Empty strings count as unset.
struct Session_Environment {
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString sessionType;    // XDG_SESSION_TYPE
    QString display;        // DISPLAY
    QString qtPlatform;     // QT_QPA_PLATFORM
    QStringList arguments;  // the command line, program name first
};

// A Wayland compositor does not let a program place its own windows, and the clock is all about
// where its windows stand: run it through XWayland when an X server is reachable and the user
// has not chosen a platform.
bool shouldUseXcb(const Session_Environment& env);
