/*
 * Picks the Qt platform to ask for at start-up and words what is missing when none can come up.
 * The decisions work only on the Session_Environment and Display_Probes handed to them; the probes
 * built by systemDisplayProbes are what touches the machine. missingDisplay follows the names from
 * platformsQtTries in order and asks the probes about them, so that list has to match what Qt
 * does. platformToRequest goes by the variables and arguments alone and probes nothing.
 */
#include "platform/session/platform_choice.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// The value after "-name" or "--name" on the command line, as Qt reads its own options; the last
// one counts. Empty when none.
QString argumentValue(const QStringList& arguments, const QString& name) {
    QString value;
    // Starts past the program name and stops one short of the end, so a name standing last, with
    // no value after it, is passed over.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1Char('-') + name || arguments[i] == QLatin1String("--") + name)
            value = arguments[i + 1];
    }
    return value;
}

bool isWaylandPlatform(const QString& platform) {
    return platform.startsWith(QLatin1String("wayland"));
}

// The option alone counts here, even with no value after it, where argumentValue would give an
// empty string.
bool platformChosen(const Session_Environment& env) {
    if (!env.qtPlatform.isEmpty())
        return true;
    for (const QString& argument : env.arguments.mid(1)) {
        // Qt reads "-platform name" and "--platform name" alike.
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            return true;
    }
    return false;
}

} // namespace

bool shouldUseXcb(const Session_Environment& env) {
    const bool wayland =
        !env.waylandDisplay.isEmpty() ||
        env.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    const bool xServer = !env.display.isEmpty();
    return wayland && xServer && !platformChosen(env);
}

QString platformToRequest(const Session_Environment& env) {
    if (shouldUseXcb(env))
        return QStringLiteral("xcb");
    // Cannot overlap the case above, which needs DISPLAY set. Only WAYLAND_DISPLAY counts as
    // Wayland here; a session type alone leaves the choice to Qt.
    if (!env.waylandDisplay.isEmpty() && env.display.isEmpty() && !platformChosen(env))
        return QStringLiteral("wayland;xcb");
    return {};
}

QStringList platformsQtTries(const Session_Environment& env) {
    QString names = argumentValue(env.arguments, QStringLiteral("platform"));
    if (names.isEmpty())
        names = env.qtPlatform;
    if (names.isEmpty())
        names = env.sessionType == QLatin1String("wayland") ? QStringLiteral("wayland;xcb")
                                                            : QStringLiteral("xcb");
    QStringList platforms;
    // Empty parts are dropped, so "xcb:nomitshm;;wayland" gives xcb and wayland, and ";" gives an
    // empty list.
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        platforms << name.section(QLatin1Char(':'), 0, 0);
    return platforms;
}

// The first platform that could start ends the walk with an empty answer; until then each failure
// adds its need. With "wayland;xcb", the plugin installed, no compositor and neither display
// variable set, the line names a Wayland compositor at wayland-0, or an X server.
QString missingDisplay(const Session_Environment& env, const Display_Probes& probes) {
    QStringList needs;
    for (const QString& platform : platformsQtTries(env)) {
        if (platform == QLatin1String("xcb")) {
            // A -display argument goes before DISPLAY, and an empty name is not probed.
            QString display = argumentValue(env.arguments, QStringLiteral("display"));
            if (display.isEmpty())
                display = env.display;
            if (!display.isEmpty() && probes.xServerAnswers(display))
                return {};
            needs << (display.isEmpty()
                          ? QStringLiteral("an X server or XWayland (DISPLAY is not set)")
                          : QStringLiteral("an X server or XWayland (none answers at DISPLAY=%1)")
                                .arg(display));
        } else if (isWaylandPlatform(platform)) {
            // The plugin comes first: without it a compositor that answers would be of no use.
            if (!probes.pluginInstalled(platform)) {
                needs << QStringLiteral("Qt's Wayland plugin (the Debian package qt6-wayland)");
            } else if (!probes.waylandCompositorAnswers(env.waylandDisplay)) {
                needs << QStringLiteral("a Wayland compositor (none answers at %1)")
                             .arg(env.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0")
                                                               : env.waylandDisplay);
            } else {
                return {};
            }
        } else {
            // Reached even after others failed: "xcb;offscreen" gives no message.
            return {};
        }
    }
    if (needs.isEmpty())
        return {};
    return QStringLiteral("tessellon: cannot show the clock: it needs ") +
           needs.join(QLatin1String(", or "));
}

Display_Probes systemDisplayProbes() {
    Display_Probes probes;
    probes.xServerAnswers = [](const QString& display) {
        // xcb_connect returns a connection object even on failure, so the error has to be asked
        // for, and the object is freed either way.
        xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        const bool answers = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return answers;
    };
    probes.pluginInstalled = [](const QString& platform) {
        // Where Qt looks for platform plugins; the metadata is read without loading the library.
        QStringList folders{qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")};
        // This variable names plugin roots, with the platform plugins one folder below; the one
        // above names their folder itself.
        for (const QString& path :
             qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
            folders << path + QStringLiteral("/platforms");
        folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
        for (const QString& folder : folders) {
            // An unset variable leaves an empty name here, which QDir would take as the current
            // folder.
            if (folder.isEmpty())
                continue;
            const QStringList files = QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files);
            for (const QString& file : files) {
                const QJsonArray keys = QPluginLoader(QDir(folder).filePath(file))
                                            .metaData()
                                            .value(QLatin1String("MetaData"))
                                            .toObject()
                                            .value(QLatin1String("Keys"))
                                            .toArray();
                // One library can serve several names, so its keys count, not its file name.
                for (const auto& key : keys) {
                    if (key.toString().compare(platform, Qt::CaseInsensitive) == 0)
                        return true;
                }
            }
        }
        return false;
    };
    probes.waylandCompositorAnswers = [](const QString& waylandDisplay) {
        // A socket handed over by whoever started the program is already connected.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
            return true;
        const QString name =
            waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay;
        const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // A relative name is looked up in the runtime folder and has no place without one; an
        // absolute one needs none.
        if (!QDir::isAbsolutePath(name) && runtimeDir.isEmpty())
            return false;
        const QByteArray path =
            (QDir::isAbsolutePath(name) ? name : runtimeDir + QLatin1Char('/') + name)
                .toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path needs room for its closing zero, which the zeroed address supplies: a field of
        // 108 bytes takes 107 at most.
        if (path.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), path.size());
        const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool answers =
            socketFd >= 0 &&
            ::connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (socketFd >= 0)
            close(socketFd);
        return answers;
    };
    return probes;
}
