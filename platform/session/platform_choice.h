#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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

// The platforms the program asks Qt for (QT_QPA_PLATFORM), or empty to leave the choice to Qt:
// xcb where shouldUseXcb says so; on Wayland with no X server, Wayland's first and then xcb,
// which Qt 6.4 itself tries only when XDG_SESSION_TYPE says Wayland.
QString platformToRequest(const Session_Environment& env);

// The platform plugins Qt 6 tries, in its order: the one the -platform argument names, else
// QT_QPA_PLATFORM's, else Wayland's on a Wayland session and then xcb. A list separated by ";"
// is tried in turn; each name comes without its options ("xcb:nomitshm" is "xcb").
QStringList platformsQtTries(const Session_Environment& env);

// What stands ready for the platforms that need a server or a plugin of their own.
struct Display_Probes {
    std::function<bool(const QString& display)> xServerAnswers;
    std::function<bool(const QString& platform)> pluginInstalled; // a platform plugin of the name
    std::function<bool(const QString& waylandDisplay)> waylandCompositorAnswers;
};

// Empty when a platform Qt tries can start, or is one the program does not judge (offscreen,
// vnc...); otherwise the one line that says what is missing. Qt itself would abort.
QString missingDisplay(const Session_Environment& env, const Display_Probes& probes);

// The probes of this machine: a connection to the X server, the plugin's metadata in Qt's plugin
// folders, a connection to the compositor's socket.
Display_Probes systemDisplayProbes();
