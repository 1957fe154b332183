/*
 * Checks dragging a borderless window by the left button, at three levels. The position arithmetic
 * is tested alone in twips, on one monitor and on several; then Window_Drag on a plain window;
 * then the whole clock, pressed on its background or on a child element. A press records the grab
 * point as the anchor, and later moves place the window so that this point stays under the
 * pointer, held within the monitors. Widget positions and pointer events are in pixels, while
 * anchors and window rectangles for the arithmetic are in twips, 15 to a pixel at 96 dpi.
 */
#include "app/coordinator.h"
#include "clock_window/frm_base.h"
#include "fakes/fake_world.h"
#include "monitor_layouts.h"
#include "sprite_window/window_drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

using monitor_layouts::px;

// The clock shown on a 1024 x 768 screen at 96 dpi, with the pointer driven in screen pixels.
struct Drag_Fixture {
    Drag_Fixture() {
        // The time and the settings folder are set before the clock is built and the load sequence
        // runs, so both already find them in place.
        world.time.set(10, 0, 3, 9, 2);
        world.settingsFolder.folder = folder.path();
        clock = std::make_unique<Frm_Base>(m);
        runLoadSequence(m, *clock);
        clock->show();
        // A failed QVERIFY would just return from the constructor and let the test go on with a
        // window that is not up; qFatal ends the program instead.
        if (!QTest::qWaitForWindowExposed(clock.get()))
            qFatal("the clock window was never exposed");
        clock->tick();
    }

    // An empty name stands for the clock window itself, so tables can list the background beside
    // the named children. A name that matches no child gives null, which the callers do not
    // expect.
    QWidget* element(const QString& name) const {
        return name.isEmpty() ? clock.get() : clock->findChild<QWidget*>(name);
    }
    // Finds the helper among the clock's children; it must exist, as the pointer is dereferenced
    // at once.
    Window_Drag& drag() const { return *clock->findChild<Window_Drag*>(); }

    // With the clock at 300, 200, a left press `grab` pixels inside the element; returns where
    // on the screen it was.
    QPoint pressLeft(QWidget* pressed, QPoint grab) const {
        // The move comes before the mapping, so the returned screen point belongs to the clock at
        // 300, 200. Tests add their offsets to that point, which stays fixed while the clock
        // moves.
        clock->move(300, 200);
        const QPoint start = pressed->mapToGlobal(grab);
        QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, grab);
        return start;
    }

    // The pressed element keeps the moves while a button is held, wherever the pointer is.
    void pointerTo(QWidget* pressed, QPoint screenPixels) const {
        // Mapped afresh on each call, because the element travels with the clock: the same screen
        // point has other local coordinates after every move.
        QTest::mouseMove(pressed, pressed->mapFromGlobal(screenPixels));
    }

    // Members are built from the top down and destroyed in reverse. The world must exist before
    // its services are asked for, and the clock goes first, while the folder and the services it
    // was given are still there.
    Fake_World world;
    Mdl1 m{world.services()};
    QTemporaryDir folder;
    std::unique_ptr<Frm_Base> clock;
};

} // namespace

class Tst_Window_Drag : public QObject {
    Q_OBJECT
private slots:
    // The clock (2700 x 1500 twips) at 3000, 3000 grabbed 100, 100 twips inside the element.
    void dragPosition_data() {
        QTest::addColumn<QPoint>("windowAt");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("expected");
        // The pointer is given relative to the window, so the new position is window + pointer -
        // anchor: 3000 + 700 - 100 = 3600 across and 3000 - 200 - 100 = 2700 down.
        QTest::newRow("follows the pointer with the grab point fixed")
            << QPoint(3000, 3000) << QPoint(700, -200) << QPoint(3600, 2700);
        QTest::newRow("no movement stays put")
            << QPoint(3000, 3000) << QPoint(100, 100) << QPoint(3000, 3000);
        // The two axes are held separately: x would be 3000 - 3100 - 100 = -200 and stops at 0,
        // while y moves on to 3400.
        QTest::newRow("past the left edge stops at 0")
            << QPoint(3000, 3000) << QPoint(-3100, 500) << QPoint(0, 3400);
        QTest::newRow("past the top edge stops at 0")
            << QPoint(3000, 3000) << QPoint(-400, -3000) << QPoint(2500, 0);
        // The screen is 1024 x 15 = 15360 twips wide, so a clock of 2700 can go no further than
        // 12660. The pointer asks for 12900.
        QTest::newRow("past the right edge stops flush")
            << QPoint(3000, 3000) << QPoint(10000, 100) << QPoint(12660, 3000);
        // 768 x 15 = 11520 twips of height less the clock's 1500 leave 10020.
        QTest::newRow("past the bottom edge stops flush")
            << QPoint(3000, 3000) << QPoint(100, 9000) << QPoint(3000, 10020);
        // 3000 + 9760 - 100 = 12660, the last position allowed, reached without any correction.
        QTest::newRow("exactly flush with the right edge is inside")
            << QPoint(3000, 3000) << QPoint(9760, 100) << QPoint(12660, 3000);
        QTest::newRow("exactly flush with the bottom edge is inside")
            << QPoint(3000, 3000) << QPoint(100, 7120) << QPoint(3000, 10020);
        QTest::newRow("exactly at the left edge is inside")
            << QPoint(3000, 3000) << QPoint(-2900, 100) << QPoint(0, 3000);
        QTest::newRow("past the top left corner stops in the corner")
            << QPoint(3000, 3000) << QPoint(-5000, -5000) << QPoint(0, 0);
        QTest::newRow("past the bottom right corner stops in the corner")
            << QPoint(3000, 3000) << QPoint(20000, 20000) << QPoint(12660, 10020);
        // y would be -300 and is held at 0, which does not stop x from following by 500.
        QTest::newRow("slides right along the top edge")
            << QPoint(3000, 0) << QPoint(600, -200) << QPoint(3500, 0);
        QTest::newRow("slides down along the right edge")
            << QPoint(12660, 3000) << QPoint(600, 300) << QPoint(12660, 3200);
        // The window starts at the edge and the pointer is 300 to the right of the anchor, so it
        // leaves the edge at once.
        QTest::newRow("moving back releases it from the left edge")
            << QPoint(0, 3000) << QPoint(400, 100) << QPoint(300, 3000);
        QTest::newRow("moving back releases it from the bottom edge")
            << QPoint(3000, 10020) << QPoint(100, -400) << QPoint(3000, 9520);
    }
    void dragPosition() {
        QFETCH(QPoint, windowAt);
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, expected);
        const QRect window(windowAt, QSize(2700, 1500));
        QCOMPARE(::dragPosition(window, pointer, {100, 100}, monitor_layouts::one), expected);
    }

    // The clock (180 x 100 pixels) at windowAt carried by `shift` pixels, on several monitors.
    void dragAcrossMonitors_data() {
        using namespace monitor_layouts;
        QTest::addColumn<Monitors>("monitors");
        QTest::addColumn<QPoint>("windowAt");
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QPoint>("expected");
        // The expected positions fit a primary of 1280 x 1024 pixels with a second monitor of 1024
        // x 768 to its right, tops level. Where the wanted place is not fully covered by monitors,
        // each expected result is the nearest place that is.
        QTest::newRow("side by side: passes onto the second monitor where they touch")
            << sideBySide << px(1000, 100) << px(400, 0) << px(1400, 100);
        // From 1200 to 1380 the clock spans the seam at 1280, which is allowed because both
        // monitors reach down to its bottom at 250.
        QTest::newRow("side by side: stands across the edge while both show it")
            << sideBySide << px(1000, 100) << px(200, 50) << px(1200, 150);
        QTest::newRow("side by side: stops flush with the second monitor's right edge")
            << sideBySide << px(2000, 100) << px(300, 0) << px(2124, 100);
        QTest::newRow("side by side: stops at the second monitor's bottom, not the primary's")
            << sideBySide << px(1500, 600) << px(0, 200) << px(1500, 668);
        // Wanted is 1200, 800, where the right part would hang below the second monitor. Going
        // back to 1100 costs 100 pixels, rising to 668 costs 132, so it stays on the primary.
        QTest::newRow("side by side: below the second monitor the primary's right edge holds it")
            << sideBySide << px(1000, 800) << px(200, 0) << px(1100, 800);
        // Wanted is 1400, 800. Now going back to 1100 would cost 300 pixels against 132 for
        // rising, so the clock changes monitors.
        QTest::newRow("side by side: carried well past that edge it rises onto the second one")
            << sideBySide << px(1000, 800) << px(400, 0) << px(1400, 668);
        // Wanted is 1150, 700: rising by 32 is shorter than going back by 50.
        QTest::newRow("side by side: across the edge low down it rises to where both reach")
            << sideBySide << px(1000, 700) << px(150, 0) << px(1150, 668);
        QTest::newRow("side by side: the primary's outer edges stop it as one screen's do")
            << sideBySide << px(100, 900) << px(-300, 100) << px(0, 924);
        QTest::newRow("left of the primary: passes onto the left monitor")
            << leftOfPrimary << px(1100, 100) << px(-300, 0) << px(800, 100);
        QTest::newRow("left of the primary: stops at the left monitor's left edge")
            << leftOfPrimary << px(100, 100) << px(-300, 0) << px(0, 100);
        // Wanted is 900, 900: 124 pixels to the right lies the primary's edge at 1024, while
        // rising to 668 would take 232.
        QTest::newRow("left of the primary: below the left monitor the primary's edge holds it")
            << leftOfPrimary << px(1100, 900) << px(-200, 0) << px(1024, 900);
        QTest::newRow("stacked: passes down onto the monitor below")
            << stacked << px(100, 900) << px(0, 300) << px(100, 1200);
        // Wanted is 1100, 1200. Moving left to 844 takes 256 pixels, and rising to 924 on the
        // wider monitor above would take 276.
        QTest::newRow("stacked: stops at the lower monitor's right edge")
            << stacked << px(900, 1200) << px(200, 0) << px(844, 1200);
        QTest::newRow("stacked: stops at the lower monitor's bottom")
            << stacked << px(100, 1600) << px(0, 200) << px(100, 1692);
        // Wanted is x = 1900, partly in the gap between 1024 and 2048. The far side is 148 pixels
        // away and the near one, 844, is 1056 away.
        QTest::newRow("monitors that do not touch: it never stops in the gap between them")
            << Monitors{monitor_layouts::pixels(0, 0, 1024, 768),
                        monitor_layouts::pixels(2048, 0, 1280, 1024)}
            << px(800, 100) << px(1100, 0) << px(2048, 100);
    }
    void dragAcrossMonitors() {
        QFETCH(Monitors, monitors);
        QFETCH(QPoint, windowAt);
        QFETCH(QPoint, shift);
        QFETCH(QPoint, expected);
        // With the pointer at anchor + shift, the arithmetic asks for exactly windowAt + shift, so
        // the tables can speak of shifts. The anchor's own value cancels out.
        const QPoint anchor(100, 100);
        const QRect window(windowAt, QSize(2700, 1500));
        QCOMPARE(::dragPosition(window, anchor + shift, anchor, monitors), expected);
    }

    // The helper as every borderless window uses it, on a plain frameless window.
    void helperAnchorsOnLeftPressAndMovesOnLeftHeldMoves() {
        Fake_World world;
        // 12 twips a pixel, as at 120 dpi. The screen size is in twips too and keeps 1024 x 768
        // pixels; a helper that assumed 15 would fail the comparisons below.
        world.screen.perPixel = 12;
        world.screen.width = 1024 * 12;
        world.screen.height = 768 * 12;
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setFixedSize(180, 60);
        window.move(100, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Window_Drag drag(world.screen, window);
        drag.addSurface(&window);

        // Presses of other buttons must leave the anchor as it was, here still at its initial 0,
        // 0.
        drag.press(Qt::RightButton, window, {50, 60}, {});
        drag.press(Qt::MiddleButton, window, {50, 60}, {});
        QCOMPARE(drag.anchor(), QPoint(0, 0));

        // Moves without the left button drag nothing.
        QTest::mousePress(&window, Qt::RightButton, Qt::NoModifier, {10, 20});
        QTest::mouseMove(&window, {30, 40});
        QTest::mouseRelease(&window, Qt::RightButton, Qt::NoModifier, {30, 40});
        QTest::mouseMove(&window, {50, 50});
        QCOMPARE(window.pos(), QPoint(100, 200));

        // The window's press handling takes the anchor: 10, 20 pixels are 120, 240 twips.
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, {10, 20});
        // The plain window has no press handling of its own, so the test hands the press to the
        // helper. The mouse press before it is still needed: it makes the simulated moves that
        // follow carry the left button.
        drag.press(Qt::LeftButton, window, {120, 240}, window.mapToGlobal(QPointF(10, 20)));
        QCOMPARE(drag.anchor(), QPoint(120, 240));
        // The pointer goes from 110, 220 to 130, 240 on the screen, and taking off the grab of 10,
        // 20 gives 120, 220.
        QTest::mouseMove(&window, {30, 40});
        QCOMPARE(window.pos(), QPoint(120, 220));
        QTest::mouseMove(&window, window.mapFromGlobal(QPoint(-500, 240)));
        QCOMPARE(window.pos(), QPoint(0, 220));
        // The window would stand at y = 1980 and stops at 768 - 60 = 708.
        QTest::mouseMove(&window, window.mapFromGlobal(QPoint(10, 2000)));
        QCOMPARE(window.pos(), QPoint(0, 768 - 60));
        QTest::mouseRelease(&window, Qt::LeftButton);
    }

    // In a quick drag the window system reports moves relative to where it still had the
    // window, before it carried out the last move. The clock follows the pointer's screen
    // position all the same and does not overshoot.
    void quickDragFollowsThePointerNotTheLaggingWindow() {
        Drag_Fixture f;
        QWidget* pressed = f.element("Time_Base3");
        const QPoint grab(10, 10);
        const QPoint start = f.pressLeft(pressed, grab);

        // Builds the move by hand so that its local and screen positions can disagree. pointerTo
        // maps from where the clock really is and could not imitate the lag.
        const auto moveReportedAt = [&](QPoint local, QPoint global) {
            QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(pressed, &move);
        };
        moveReportedAt(grab + QPoint(30, 20), start + QPoint(30, 20));
        QCOMPARE(f.clock->pos(), QPoint(330, 220));
        // Relative to the window still at 300, 200: the pointer seems 60, 40 from the grab.
        moveReportedAt(grab + QPoint(60, 40), start + QPoint(60, 40));
        // Adding the local offset of 60, 40 to the clock's present 330, 220 would give 390, 260.
        // The screen position gives 300 + 60 and 200 + 40.
        QCOMPARE(f.clock->pos(), QPoint(360, 240));
        QTest::mouseRelease(pressed, Qt::LeftButton);
    }

    // A right press in a quick drag, reported relative to where the window system still had the
    // clock before the last move: the clock keeps its grab point instead of jumping back by the
    // lag, and the panel opens at the pointer.
    void rightPressInAQuickDragKeepsTheGrabPoint() {
        Drag_Fixture f;
        QWidget* pressed = f.element("Time_Base3");
        const QPoint grab(10, 10);
        const QPoint start = f.pressLeft(pressed, grab);
        f.pointerTo(pressed, start + QPoint(30, 20));
        QCOMPARE(f.clock->pos(), QPoint(330, 220));
        QSignalSpy panelRequests(f.clock.get(), &Frm_Base::panelRequested);

        // The clock already stands at 330, 220, so the pointer is really at the grab point, 10, 10
        // in the element; the event claims 40, 30.
        const QPoint lagging = grab + QPoint(30, 20);
        QMouseEvent rightPress(QEvent::MouseButtonPress, lagging, lagging, start + QPoint(30, 20),
                               Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &rightPress);
        QCOMPARE(panelRequests.size(), 1);
        // The panel request carries the screen position in twips, 15 to a pixel, and not the
        // lagging local one.
        QCOMPARE(panelRequests[0][0].toPoint(), (start + QPoint(30, 20)) * 15);
        // Still 10 x 15 = 150 twips on each axis. Had the right press taken its own position as
        // the anchor, the next move would put the clock at 320, 210 instead of 350, 230.
        QCOMPARE(f.drag().anchor(), grab * 15);

        f.pointerTo(pressed, start + QPoint(50, 30));
        QCOMPARE(f.clock->pos(), QPoint(350, 230));
        QTest::mouseRelease(pressed, Qt::LeftButton);
    }

    // The release went elsewhere, as when another program took the pointer: the first move
    // without the left button ends the drag, later ones move nothing, and the next left press
    // drags the clock on from where it stands.
    void aMoveWithoutTheLeftButtonEndsTheDrag() {
        Drag_Fixture f;
        QWidget* pressed = f.element("Time_Base3");
        const QPoint grab(10, 10);
        // A move whose event reports no button held, which is how the drag learns of a release it
        // was not sent.
        const auto moveWithNoButton = [&](QPoint global) {
            const QPoint local = pressed->mapFromGlobal(global);
            QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(pressed, &move);
        };
        const QPoint start = f.pressLeft(pressed, grab);
        f.pointerTo(pressed, start + QPoint(30, 20));
        QCOMPARE(f.clock->pos(), QPoint(330, 220));

        // Two moves, as the first ends the drag and the second must find it ended. Either would
        // shift the clock if it were still being dragged.
        moveWithNoButton(start + QPoint(80, 60));
        moveWithNoButton(start + QPoint(-50, 90));
        QCOMPARE(f.clock->pos(), QPoint(330, 220));

        // Taken anew, since the clock now stands at 330, 220: the shift of -40, 10 counts from
        // there and leads to 290, 230.
        const QPoint again = pressed->mapToGlobal(grab);
        QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, grab);
        f.pointerTo(pressed, again + QPoint(-40, 10));
        QCOMPARE(f.clock->pos(), QPoint(290, 230));
        QTest::mouseRelease(pressed, Qt::LeftButton);
    }

    void leftDragMovesTheClock_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QPoint>("grab"); // pixels inside the element
        QTest::newRow("by the background") << QString() << QPoint(4, 95);
        QTest::newRow("by a digit") << "Time_Base3" << QPoint(17, 30);
        QTest::newRow("by the colon") << "Time_Break" << QPoint(7, 50);
        QTest::newRow("by the weekday") << "Week_Base" << QPoint(29, 19);
    }
    void leftDragMovesTheClock() {
        QFETCH(QString, element);
        QFETCH(QPoint, grab);
        Drag_Fixture f;
        f.clock->move(300, 200);
        QWidget* pressed = f.element(element);
        const QPoint start = pressed->mapToGlobal(grab);

        QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, grab);
        // The press alone must not move the clock.
        QCOMPARE(f.clock->pos(), QPoint(300, 200));
        f.pointerTo(pressed, start + QPoint(25, -10));
        QCOMPARE(f.clock->pos(), QPoint(325, 190));
        // Shifts count from the press and do not add up: 300 - 40 and 200 + 60, whatever the
        // earlier move was.
        f.pointerTo(pressed, start + QPoint(-40, 60));
        QCOMPARE(f.clock->pos(), QPoint(260, 260));
        // The grabbed spot of the element is again exactly under the pointer.
        QCOMPARE(pressed->mapToGlobal(grab), start + QPoint(-40, 60));
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier,
                            pressed->mapFromGlobal(start + QPoint(-40, 60)));
    }

    void dragPastTheEdgesStopsFlushAndSlides() {
        Drag_Fixture f;
        QWidget* pressed = f.element("Days_Base2");
        const QPoint start = f.pressLeft(pressed, {10, 10});

        // 300 - 500 = -200 is held at 0. The later moves still count from the original press, not
        // from where the edge stopped the clock.
        f.pointerTo(pressed, start + QPoint(-500, 0));
        QCOMPARE(f.clock->pos(), QPoint(0, 200));
        // Along the left edge the clock still follows the pointer up and down.
        f.pointerTo(pressed, start + QPoint(-500, -50));
        QCOMPARE(f.clock->pos(), QPoint(0, 150));
        f.pointerTo(pressed, start + QPoint(-500, -400));
        QCOMPARE(f.clock->pos(), QPoint(0, 0));
        f.pointerTo(pressed, start + QPoint(2000, 2000));
        QCOMPARE(f.clock->pos(), QPoint(1024 - 180, 768 - 100));
        // 844 x 15 = 12660 and 668 x 15 = 10020, the same limits the arithmetic gives in twips.
        QCOMPARE(f.clock->positionTwips(), QPoint(12660, 10020));
        QTest::mouseRelease(pressed, Qt::LeftButton);
    }

    void rightDragDoesNotMoveTheClock() {
        Drag_Fixture f;
        f.clock->move(300, 200);
        for (const QString& name : {QString(), QString("Time_Base1"), QString("Days_Break")}) {
            QWidget* pressed = f.element(name);
            const QPoint start = pressed->mapToGlobal(QPoint(3, 3));
            QTest::mousePress(pressed, Qt::RightButton, Qt::NoModifier, {3, 3});
            // Both shifts would leave the clock well inside the screen, at 420, 280 and 100, 50,
            // so it is not an edge that keeps it in place.
            f.pointerTo(pressed, start + QPoint(120, 80));
            f.pointerTo(pressed, start + QPoint(-200, -150));
            QTest::mouseRelease(pressed, Qt::RightButton);
            QCOMPARE(f.clock->pos(), QPoint(300, 200));
        }
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(Tst_Window_Drag)
#include "tst_window_drag.moc"
