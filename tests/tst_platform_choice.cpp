/*
 * Checks how a start picks its Qt platform, given a Session_Environment that holds what the
 * environment variables and the command line say, so a row can describe a session without being in
 * it. Two functions decide what to ask Qt for, a third lists the platforms Qt will try, in order,
 * and the last names what those platforms lack. That last one learns about servers and plugins
 * through callbacks, which the test answers from lists. Qt Test runs each test slot once for every
 * row its _data slot adds.
 */
#include "platform/session/platform_choice.h"

#include <QTest>

// Makes the struct known to Qt's meta-type system, so a data table can hold it as a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(Session_Environment)

class Tst_Platform_Choice : public QObject {
    Q_OBJECT
private slots:
    void shouldUseXcb_data() {
        QTest::addColumn<Session_Environment>("env");
        QTest::addColumn<bool>("expected");
        // The values stand in the order waylandDisplay, sessionType, display, qtPlatform,
        // arguments. This is the one base row that says yes; most rows below change a single field
        // of it, so a changed answer points at that field.
        const Session_Environment waylandWithX{"wayland-0", "wayland", ":0", "", {"tessellon"}};
        QTest::newRow("Wayland with an X server: xcb") << waylandWithX << true;

        Session_Environment e = waylandWithX;
        e.sessionType.clear();
        QTest::newRow("only WAYLAND_DISPLAY tells Wayland: xcb") << e << true;

        // Starts again from the base, or the sessionType cleared above would stay cleared and no
        // sign of Wayland would be left.
        e = waylandWithX;
        e.waylandDisplay.clear();
        QTest::newRow("only XDG_SESSION_TYPE tells Wayland: xcb") << e << true;

        e = waylandWithX;
        e.display.clear();
        QTest::newRow("Wayland without an X server: left to Qt") << e << false;

        // DISPLAY is set here too, so an X server alone is not enough: one of the two Wayland
        // signs must be there as well.
        e = {"", "x11", ":0", "", {"tessellon"}};
        QTest::newRow("an X11 session: left to Qt") << e << false;

        e = {"", "tty", "", "", {"tessellon"}};
        QTest::newRow("no display at all: left to Qt") << e << false;

        e = waylandWithX;
        e.qtPlatform = "wayland";
        QTest::newRow("QT_QPA_PLATFORM chosen: left to the user") << e << false;

        e = waylandWithX;
        e.arguments = QStringList{"tessellon", "-platform", "wayland"};
        QTest::newRow("-platform argument: left to the user") << e << false;

        e = waylandWithX;
        e.arguments = QStringList{"tessellon", "--platform", "wayland"};
        QTest::newRow("--platform argument: left to the user") << e << false;

        // The first argument is the program's own name, so the search for -platform has to begin
        // at the second.
        e = waylandWithX;
        e.arguments = QStringList{"-platform"};
        QTest::newRow("a program named -platform is no argument") << e << true;
    }
    void shouldUseXcb() {
        QFETCH(Session_Environment, env);
        QFETCH(bool, expected);
        // The leading :: picks the free function under test; without it the name would mean this
        // slot, which takes no arguments.
        QCOMPARE(::shouldUseXcb(env), expected);
    }

    // An empty result means that nothing is requested and the choice stays with Qt or the user.
    void platformToRequest_data() {
        QTest::addColumn<Session_Environment>("env");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Wayland with an X server: xcb")
            << Session_Environment{"wayland-0", "wayland", ":0", "", {"tessellon"}} << "xcb";
        // Qt does not go by WAYLAND_DISPLAY alone, as the platformsQtTries rows show, so Wayland
        // has to be requested by name here. The semicolon makes it a list, with xcb as the second
        // try.
        QTest::newRow("only WAYLAND_DISPLAY, no X server: Wayland's, then xcb")
            << Session_Environment{"wayland-0", "", "", "", {"tessellon"}} << "wayland;xcb";
        QTest::newRow("no X server, QT_QPA_PLATFORM chosen: left to the user")
            << Session_Environment{"wayland-0", "", "", "offscreen", {"tessellon"}} << "";
        QTest::newRow("no X server, -platform chosen: left to the user")
            << Session_Environment{"wayland-0", "", "", "", {"tessellon", "-platform", "vnc"}}
            << "";
        QTest::newRow("an X11 session: left to Qt")
            << Session_Environment{"", "x11", ":0", "", {"tessellon"}} << "";
        QTest::newRow("nothing at all: left to Qt")
            << Session_Environment{"", "", "", "", {"tessellon"}} << "";
    }
    void platformToRequest() {
        QFETCH(Session_Environment, env);
        QFETCH(QString, expected);
        QCOMPARE(::platformToRequest(env), expected);
    }

    void platformsQtTries_data() {
        QTest::addColumn<Session_Environment>("env");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing set: xcb")
            << Session_Environment{"", "", "", "", {"tessellon"}} << QStringList{"xcb"};
        QTest::newRow("a Wayland session: Wayland's, then xcb")
            << Session_Environment{"", "wayland", "", "", {"tessellon"}}
            << QStringList{"wayland", "xcb"};
        QTest::newRow("WAYLAND_DISPLAY alone does not tell Qt")
            << Session_Environment{"wayland-0", "", "", "", {"tessellon"}} << QStringList{"xcb"};
        // The list is split at semicolons and each entry loses its options after the colon:
        // "xcb:nomitshm;offscreen" gives xcb, then offscreen. The session type "wayland" adds
        // nothing once the variable is set.
        QTest::newRow("QT_QPA_PLATFORM, a list with options")
            << Session_Environment{"", "wayland", "", "xcb:nomitshm;offscreen", {"tessellon"}}
            << QStringList{"xcb", "offscreen"};
        QTest::newRow("-platform over QT_QPA_PLATFORM")
            << Session_Environment{"", "", "", "xcb", {"tessellon", "--platform", "wayland-egl"}}
            << QStringList{"wayland-egl"};
    }
    void platformsQtTries() {
        QFETCH(Session_Environment, env);
        QFETCH(QStringList, expected);
        QCOMPARE(::platformsQtTries(env), expected);
    }

    // What a start finds: an X server at some displays, the plugins installed, a compositor
    // listening at some sockets.
    void missingDisplay_data() {
        // An empty expected text means that some platform can start; otherwise it is the whole
        // line shown to the user.
        QTest::addColumn<Session_Environment>("env");
        QTest::addColumn<QStringList>("xServers");
        QTest::addColumn<QStringList>("plugins");
        QTest::addColumn<QStringList>("compositors");
        QTest::addColumn<QString>("expected");
        const QString start = QStringLiteral("tessellon: cannot show the clock: it needs ");
        const QString noDisplay = QStringLiteral("an X server or XWayland (DISPLAY is not set)");
        const QString noPlugin =
            QStringLiteral("Qt's Wayland plugin (the Debian package qt6-wayland)");
        const QStringList x0{":0"};
        const QStringList wayland{"wayland"};
        const QStringList none;

        QTest::newRow("an X server answers")
            << Session_Environment{"", "", ":0", "xcb", {"t"}} << x0 << none << none << "";
        // A server does answer at :0, but without a DISPLAY there is no name to ask for, so the
        // message says that the variable is not set.
        QTest::newRow("no DISPLAY") << Session_Environment{"", "", "", "", {"t"}} << x0 << none
                                    << none << start + noDisplay;
        QTest::newRow("DISPLAY where nothing answers")
            << Session_Environment{"", "", ":99", "", {"t"}} << x0 << none << none
            << start + "an X server or XWayland (none answers at DISPLAY=:99)";
        QTest::newRow("-display over DISPLAY")
            << Session_Environment{"", "", ":99", "", {"t", "-display", ":0"}} << x0 << none << none
            << "";
        // Both platforms in the list fail, so both reasons appear, joined by ", or " in the order
        // tried. The compositor answers at wayland-0, which leaves the plugin as the only thing
        // Wayland lacks.
        QTest::newRow("Wayland without its plugin and without an X server")
            << Session_Environment{"wayland-0", "", "", "wayland;xcb", {"t"}} << x0 << none
            << QStringList{"wayland-0"} << start + noPlugin + ", or " + noDisplay;
        // One usable platform is enough: Wayland fails for want of its plugin, but xcb comes next
        // and :0 answers, so nothing is reported.
        QTest::newRow("Wayland without its plugin, XWayland answers")
            << Session_Environment{"wayland-0", "wayland", ":0", "", {"t"}} << x0 << none
            << QStringList{"wayland-0"} << "";
        // With xcb not in the list, the missing X server is not mentioned.
        QTest::newRow("Wayland chosen, no plugin")
            << Session_Environment{"wayland-0", "", "", "wayland", {"t"}} << x0 << none
            << QStringList{"wayland-0"} << start + noPlugin;
        QTest::newRow("the plugin and a compositor")
            << Session_Environment{"wayland-1", "", "", "wayland;xcb", {"t"}} << none << wayland
            << QStringList{"wayland-1"} << "";
        QTest::newRow("the plugin, no compositor")
            << Session_Environment{"wayland-1", "", "", "wayland", {"t"}} << none << wayland << none
            << start + "a Wayland compositor (none answers at wayland-1)";
        // No probe would answer yes here and still nothing is reported, because only xcb and
        // Wayland platforms are judged.
        QTest::newRow("another platform is Qt's to judge")
            << Session_Environment{"", "", "", "offscreen", {"t"}} << none << none << none << "";
    }
    void missingDisplay() {
        QFETCH(Session_Environment, env);
        QFETCH(QStringList, xServers);
        QFETCH(QStringList, plugins);
        QFETCH(QStringList, compositors);
        QFETCH(QString, expected);
        Display_Probes probes;
        // The probes hold the row's lists by reference, which is enough because they are used only
        // within this call.
        probes.xServerAnswers = [&](const QString& display) { return xServers.contains(display); };
        probes.pluginInstalled = [&](const QString& name) { return plugins.contains(name); };
        probes.waylandCompositorAnswers = [&](const QString& name) {
            return compositors.contains(name);
        };
        QCOMPARE(::missingDisplay(env, probes), expected);
    }
};

QTEST_APPLESS_MAIN(Tst_Platform_Choice)
#include "tst_platform_choice.moc"
