/*
 * Opens the about window on a fake screen and drives it with simulated mouse, keyboard and
 * accessibility input, after checking the two position calculations on plain numbers. The window
 * tests go through a fixture that builds the screen, shows the window and waits until it is
 * exposed. Input goes in through the OK slot or the window background, and results come back as
 * the closed and backgroundPressed signals, the sprite name, the window position and the drag
 * anchor. Sizes and anchors are in twips, widget geometry is in pixels, and 15 twips make one
 * pixel on this screen.
 */
#include "about_window/frm_ver.h"
#include "english_texts.h"
#include "fakes/fake_world.h"
#include "sprite_window/sprite_slot.h"
#include "sprite_window/window_drag.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

namespace {

// A shown about window on the fake screen (15360 x 11520 twips, the size of the offscreen test
// screen).
struct About {
    // Declared before the window because the window is built from world.screen. Members are
    // destroyed in reverse order, so the window also goes before the screen.
    Fake_World world;
    std::unique_ptr<Frm_Ver> window;

    // qFatal ends the whole run if exposure times out. QVERIFY would only return from this
    // constructor, and the test would carry on with a window that is not on screen.
    About() : window(std::make_unique<Frm_Ver>(world.screen)) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the about window was never exposed");
    }

    // Looked up by object name on each call and not cached, so it stays right when a test puts a
    // new window into the fixture. The result is null if no such child exists, which
    // opensCentredWithOkUp checks.
    Sprite_Slot* ok() const { return window->findChild<Sprite_Slot*>(QStringLiteral("Ver_Base")); }
    // Found by type, so the window must own a Window_Drag as a child object.
    Window_Drag& drag() const { return *window->findChild<Window_Drag*>(); }
};

// Centre of a 180 x 60 pixel window on the 1024 x 768 pixel screen.
const QPoint centred(422, 354);

} // namespace

// Qt Test runs the private slots as tests and calls each one once per row of the _data slot with
// the same name. Tests that need a window build their own About, so a drag or a close in one does
// not reach the next.
class Tst_Frm_Ver : public QObject {
    Q_OBJECT
private slots:
    // The expected values keep the ratios 125/180 and 41/60 of the window size: 2700 * 125 / 180 =
    // 1875 and 900 * 41 / 60 = 615.
    void okPosition_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("96 dpi, 15 twips a pixel: pixel 125, 41")
            << QSize(2700, 900) << QPoint(1875, 615);
        QTest::newRow("120 dpi, 12 twips a pixel: pixel 125, 41")
            << QSize(2160, 720) << QPoint(1500, 492);
        // 2701 * 125 / 180 is 1875.69 and 901 * 41 / 60 is 615.68. Rounding to the nearest twip
        // would give 1876 and 616 and fail this row.
        QTest::newRow("fractions are cut off after the division")
            << QSize(2701, 901) << QPoint(1875, 615);
    }
    void okPosition() {
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        QCOMPARE(verOkPosition(window), expected);
    }

    // Half of the space left over on each axis, in twips: (15360 - 2700) / 2 = 6330 and (11520 -
    // 900) / 2 = 5310.
    void centring_data() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("1024 x 768 pixels") << QRect(0, 0, 15360, 11520) << QPoint(6330, 5310);
        // The halves are 6330.5 and 5310.5, so rounding up would show here.
        QTest::newRow("odd remainders are cut off")
            << QRect(0, 0, 15361, 11521) << QPoint(6330, 5310);
        QTest::newRow("800 x 600 pixels") << QRect(0, 0, 12000, 9000) << QPoint(4650, 4050);
        // The monitor's own origin has to be added: (19200 - 2700) / 2 = 8250 is counted from its
        // left edge at 15360.
        QTest::newRow("a primary right of another monitor: on the primary")
            << QRect(15360, 0, 19200, 15360) << QPoint(15360 + 8250, 7230);
    }
    void centring() {
        QFETCH(QRect, monitor);
        QFETCH(QPoint, expected);
        QCOMPARE(centredPosition(monitor, QSize(2700, 900)), expected);
    }

    void opensCentredWithOkUp() {
        About about;
        QCOMPARE(about.window->size(), QSize(180, 60));
        QCOMPARE(about.window->sizeTwips(), QSize(2700, 900));
        QCOMPARE(about.window->pos(), centred);
        QVERIFY(about.window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(about.window->windowTitle(), QStringLiteral("Tessellon"));
        QVERIFY(!about.window->windowIcon().isNull());
        // Checked before the lines below dereference the slot.
        QVERIFY(about.ok());
        QCOMPARE(about.ok()->geometry(), QRect(125, 41, 50, 15));
        QCOMPARE(about.ok()->spriteName(), QStringLiteral("Ver_Ok_0"));
        QVERIFY(!about.ok()->pixmap().isNull());
    }

    // The slot is 50 x 15 pixels, so its last own pixel is 49, 14. The release area also includes
    // x = 50 and y = 15, which a plain QRect::contains on the slot would reject; left and top end
    // at 0.
    void releaseDecidesWhetherOkCloses_data() {
        QTest::addColumn<QPoint>("releaseAt"); // pixels relative to the OK slot
        QTest::addColumn<bool>("closes");
        QTest::newRow("inside") << QPoint(25, 7) << true;
        QTest::newRow("on the right border") << QPoint(50, 7) << true;
        QTest::newRow("on the bottom border") << QPoint(25, 15) << true;
        QTest::newRow("on the bottom right corner") << QPoint(50, 15) << true;
        QTest::newRow("one pixel right of it") << QPoint(51, 7) << false;
        QTest::newRow("one pixel below it") << QPoint(25, 16) << false;
        QTest::newRow("left of it") << QPoint(-1, 7) << false;
        QTest::newRow("above it") << QPoint(25, -1) << false;
    }
    void releaseDecidesWhetherOkCloses() {
        QFETCH(QPoint, releaseAt);
        QFETCH(bool, closes);
        About about;
        QSignalSpy closed(about.window.get(), &Frm_Ver::closed);
        QSignalSpy background(about.window.get(), &Frm_Ver::backgroundPressed);

        QTest::mousePress(about.ok(), Qt::LeftButton, {}, QPoint(25, 7));
        QCOMPARE(about.ok()->spriteName(), QStringLiteral("Ver_Ok_1"));
        // The sprite must follow the pointer while the button is held, by the same borders that
        // decide the close at release.
        QTest::mouseMove(about.ok(), releaseAt);
        QCOMPARE(about.ok()->spriteName(),
                 closes ? QStringLiteral("Ver_Ok_1") : QStringLiteral("Ver_Ok_0"));
        QTest::mouseRelease(about.ok(), Qt::LeftButton, {}, releaseAt);

        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(about.window->isVisible(), !closes);
        // Pressing the button is not pressing the background: the panel stays.
        QCOMPARE(background.count(), 0);
    }

    void enterAndEscapeAreOk_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscapeAreOk() {
        QFETCH(int, key);
        About about;
        // Activation arrives asynchronously, so the key is sent only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(about.window.get()));
        QSignalSpy closed(about.window.get(), &Frm_Ver::closed);
        QTest::keyClick(about.window.get(), Qt::Key(key));
        QCOMPARE(closed.count(), 1);
        QVERIFY(!about.window->isVisible());
    }

    // A screen reader finds OK as a push button named OK, in both languages, and its Press
    // closes the window.
    void okForScreenReaders_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("original texts") << false;
        QTest::newRow("English texts") << true;
    }
    void okForScreenReaders() {
        QFETCH(bool, english);
        // Declared before the window, so the texts are in place when the window is built and go
        // away only after it is destroyed.
        std::optional<English_Texts> texts;
        if (english)
            texts.emplace();
        About about;
        QSignalSpy closed(about.window.get(), &Frm_Ver::closed);
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(about.ok());
        QCOMPARE(ok->role(), QAccessible::Button);
        QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("OK"));
        // value(0) gives an empty string for an empty list, so a button without actions fails the
        // comparison instead of reading out of range.
        QCOMPARE(ok->actionInterface()->actionNames().value(0),
                 QAccessibleActionInterface::pressAction());
        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(closed.count(), 1);
    }

    void movingOffAndBackOnStillCloses() {
        About about;
        QSignalSpy closed(about.window.get(), &Frm_Ver::closed);

        QTest::mousePress(about.ok(), Qt::LeftButton, {}, QPoint(10, 5));
        // Leaving with the button held raises the sprite but does not cancel the press: coming
        // back lowers it again, and the release then counts.
        QTest::mouseMove(about.ok(), QPoint(-20, 5));
        QCOMPARE(about.ok()->spriteName(), QStringLiteral("Ver_Ok_0"));
        QTest::mouseMove(about.ok(), QPoint(12, 6));
        QCOMPARE(about.ok()->spriteName(), QStringLiteral("Ver_Ok_1"));
        QTest::mouseRelease(about.ok(), Qt::LeftButton, {}, QPoint(12, 6));

        QCOMPARE(closed.count(), 1);
    }

    void rightButtonOnOkDoesNothing() {
        About about;
        QSignalSpy closed(about.window.get(), &Frm_Ver::closed);

        QTest::mousePress(about.ok(), Qt::RightButton, {}, QPoint(25, 7));
        QCOMPARE(about.ok()->spriteName(), QStringLiteral("Ver_Ok_0"));
        QTest::mouseRelease(about.ok(), Qt::RightButton, {}, QPoint(25, 7));

        QCOMPARE(closed.count(), 0);
        QVERIFY(about.window->isVisible());
    }

    void closedIsReportedOnceForEveryWayOfClosing() {
        About about;
        QSignalSpy closed(about.window.get(), &Frm_Ver::closed);

        // As the window system would close it, twice.
        about.window->close();
        // The second call meets a window that is already hidden and must not emit closed again.
        // Closing may only hide the window, since the fixture's unique_ptr still owns it and
        // isVisible is read afterwards.
        about.window->close();

        QCOMPARE(closed.count(), 1);
        QVERIFY(!about.window->isVisible());
    }

    void activationShowsOkUp() {
        About about;
        QWidget other;
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        // Another window must really be active first, otherwise activating the about window would
        // change nothing.
        QVERIFY(QTest::qWaitForWindowActive(&other));

        // The button is held down when the about window becomes active again.
        QTest::mousePress(about.ok(), Qt::LeftButton, {}, QPoint(25, 7));
        QCOMPARE(about.ok()->spriteName(), QStringLiteral("Ver_Ok_1"));
        about.window->activateWindow();
        // Both results are stored and checked after the release, because a failing QVERIFY or
        // QCOMPARE returns at once and would leave the button pressed for later tests. The release
        // lies left of OK, so it does not close the window.
        const bool activated = QTest::qWaitForWindowActive(about.window.get());
        const QString shown = about.ok()->spriteName();
        QTest::mouseRelease(about.ok(), Qt::LeftButton, {}, QPoint(-10, 7));

        QVERIFY(activated);
        QCOMPARE(shown, QStringLiteral("Ver_Ok_0"));
    }

    // The window starts at 422, 354. A shift of -500 would put it at x = -78 and is held at 0; a
    // shift of 700 would give 1122 and is held at 1024 - 180 = 844.
    void backgroundDragStopsFlushAtTheEdges_data() {
        QTest::addColumn<QPoint>("pointerShift"); // pixels
        QTest::addColumn<QPoint>("expected");     // window position, pixels
        QTest::newRow("within the screen") << QPoint(30, -20) << centred + QPoint(30, -20);
        QTest::newRow("past the left edge") << QPoint(-500, 0) << QPoint(0, centred.y());
        QTest::newRow("past the top edge") << QPoint(0, -400) << QPoint(centred.x(), 0);
        QTest::newRow("past the right edge") << QPoint(700, 0) << QPoint(1024 - 180, centred.y());
        QTest::newRow("past the bottom edge") << QPoint(0, 500) << QPoint(centred.x(), 768 - 60);
        QTest::newRow("past a corner") << QPoint(-900, 900) << QPoint(0, 768 - 60);
    }
    void backgroundDragStopsFlushAtTheEdges() {
        QFETCH(QPoint, pointerShift);
        QFETCH(QPoint, expected);
        About about;
        QSignalSpy background(about.window.get(), &Frm_Ver::backgroundPressed);
        const QPoint grab(10, 12);

        QTest::mousePress(about.window.get(), Qt::LeftButton, {}, grab);
        QCOMPARE(background.count(), 1);
        // The anchor is the grab point in twips: 10 * 15 and 12 * 15.
        QCOMPARE(about.drag().anchor(), QPoint(150, 180));
        QTest::mouseMove(about.window.get(), grab + pointerShift);
        QCOMPARE(about.window->pos(), expected);
        QTest::mouseRelease(about.window.get(), Qt::LeftButton, {}, grab + pointerShift);
        QVERIFY(about.window->isVisible());
    }

    // A second 1024 x 768 monitor right of the screen: the about window passes onto it and
    // stops at its edges.
    void backgroundDragCarriesItOntoASecondMonitor_data() {
        QTest::addColumn<QPoint>("pointerShift"); // pixels
        QTest::addColumn<QPoint>("expected");     // window position, pixels
        // 422 + 700 = 1122 lies past the first monitor's width of 1024 and is kept, whereas with
        // one monitor the same shift stops at 844.
        QTest::newRow("onto the second monitor") << QPoint(700, 0) << centred + QPoint(700, 0);
        QTest::newRow("past its bottom") << QPoint(700, 500) << QPoint(centred.x() + 700, 708);
        QTest::newRow("past its right edge") << QPoint(2000, 0) << QPoint(2048 - 180, centred.y());
    }
    void backgroundDragCarriesItOntoASecondMonitor() {
        QFETCH(QPoint, pointerShift);
        QFETCH(QPoint, expected);
        About about;
        // Set after the window is shown, so limits remembered from its construction would still
        // stop it at the first monitor's edge.
        about.world.screen.monitors = {QRect(0, 0, 15360, 11520), QRect(15360, 0, 15360, 11520)};
        const QPoint grab(10, 12);

        QTest::mousePress(about.window.get(), Qt::LeftButton, {}, grab);
        QTest::mouseMove(about.window.get(), grab + pointerShift);
        QCOMPARE(about.window->pos(), expected);
        QTest::mouseRelease(about.window.get(), Qt::LeftButton, {}, grab + pointerShift);
    }

    void rightButtonOnBackgroundDoesNothing() {
        About about;
        QSignalSpy background(about.window.get(), &Frm_Ver::backgroundPressed);
        // Plants an anchor that the press at 10, 12 could not produce, so an unchanged value
        // proves that the right button stored nothing. The spy is already listening, so this
        // direct call must not emit backgroundPressed either.
        about.drag().press(Qt::LeftButton, *about.window, {-1, -1}, {});

        QTest::mousePress(about.window.get(), Qt::RightButton, {}, QPoint(10, 12));
        QTest::mouseMove(about.window.get(), QPoint(60, 40));
        QTest::mouseRelease(about.window.get(), Qt::RightButton, {}, QPoint(60, 40));

        QCOMPARE(background.count(), 0);
        QCOMPARE(about.drag().anchor(), QPoint(-1, -1));
        QCOMPARE(about.window->pos(), centred);
    }

    void okDoesNotDrag() {
        About about;
        // The same marker anchor: a press on OK that got through to the background would overwrite
        // it. The later release is far outside OK, so the window stays open.
        about.drag().press(Qt::LeftButton, *about.window, {-1, -1}, {});

        QTest::mousePress(about.ok(), Qt::LeftButton, {}, QPoint(25, 7));
        QTest::mouseMove(about.ok(), QPoint(-200, -100));
        QTest::mouseRelease(about.ok(), Qt::LeftButton, {}, QPoint(-200, -100));

        QCOMPARE(about.window->pos(), centred);
        QCOMPARE(about.drag().anchor(), QPoint(-1, -1));
    }

    void reopeningIsCentredAgainWithOkUp() {
        About about;
        QTest::mousePress(about.window.get(), Qt::LeftButton, {}, QPoint(10, 12));
        // Shifts the pointer by -510, -512, more than the 422, 354 available, so the window ends
        // in the top left corner, well away from the centre.
        QTest::mouseMove(about.window.get(), QPoint(-500, -500));
        QTest::mouseRelease(about.window.get(), Qt::LeftButton, {}, QPoint(-500, -500));
        QCOMPARE(about.window->pos(), QPoint(0, 0));
        QTest::mouseClick(about.ok(), Qt::LeftButton, {}, QPoint(25, 7));
        QVERIFY(!about.window->isVisible());

        // The new window is built before the assignment destroys the old one, and both use the
        // same screen. Neither the dragged position nor the pressed sprite may carry over.
        about.window = std::make_unique<Frm_Ver>(about.world.screen);
        about.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(about.window.get()));

        QCOMPARE(about.window->pos(), centred);
        QCOMPARE(about.ok()->spriteName(), QStringLiteral("Ver_Ok_0"));
    }
};

// Creates the application object that widgets need before the tests run. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(Tst_Frm_Ver)
#include "tst_frm_ver.moc"
