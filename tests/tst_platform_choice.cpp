#include "platform/session/platform_choice.h"

#include <QTest>

Q_DECLARE_METATYPE(Session_Environment)

class Tst_Platform_Choice : public QObject {
    Q_OBJECT
private slots:
    void shouldUseXcb_data() {
        QTest::addColumn<Session_Environment>("env");
        QTest::addColumn<bool>("expected");
        const Session_Environment waylandWithX{"wayland-0", "wayland", ":0", "", {"tessellon"}};
        QTest::newRow("Wayland with an X server: xcb") << waylandWithX << true;

        Session_Environment e = waylandWithX;
        e.sessionType.clear();
        QTest::newRow("only WAYLAND_DISPLAY tells Wayland: xcb") << e << true;

        e = waylandWithX;
        e.waylandDisplay.clear();
        QTest::newRow("only XDG_SESSION_TYPE tells Wayland: xcb") << e << true;

        e = waylandWithX;
        e.display.clear();
        QTest::newRow("Wayland without an X server: left to Qt") << e << false;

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

        e = waylandWithX;
        e.arguments = QStringList{"-platform"};
        QTest::newRow("a program named -platform is no argument") << e << true;
    }
    void shouldUseXcb() {
        QFETCH(Session_Environment, env);
        QFETCH(bool, expected);
        QCOMPARE(::shouldUseXcb(env), expected);
    }
};

QTEST_APPLESS_MAIN(Tst_Platform_Choice)
#include "tst_platform_choice.moc"
