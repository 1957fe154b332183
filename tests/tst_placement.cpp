/*
 * Checks the arithmetic that places the clock and its panel on one or more monitors, and the
 * offsets of the elements on the clock face. Each test is a table: a _data slot lists inputs with
 * the expected point, and the slot of the same name makes one call and compares. Nothing is shown
 * on a screen; monitors are plain rectangles, built by alone() or taken from monitor_layouts.
 * Positions and sizes are in twips, 15 to a pixel at 96 dpi, and px() and pixels() let the tables
 * give pixels instead. The rows share the constants below, so changing one shifts many expected
 * points.
 */
#include "clock_window/face_layout.h"
#include "clock_window/placement.h"
#include "monitor_layouts.h"

#include <QTest>

// QTest can carry a type of the program's own through addColumn and QFETCH only when it is known
// to Qt's meta-type system.
Q_DECLARE_METATYPE(Settings_Record)
Q_DECLARE_METATYPE(Face_Slot)
Q_DECLARE_METATYPE(Time_Row_Layout)

namespace {

using monitor_layouts::pixels;
using monitor_layouts::px;

// In pixels these are a clock of 180 x 100, a screen of 1024 x 768 and a panel of 100 x 110. The
// furthest place for the clock on that screen is therefore 15360 - 2700 = 12660 across and 11520 -
// 1500 = 10020 down, the two numbers that recur in the tables.
const QSize clock96dpi(2700, 1500);
const QSize screen1024x768(15360, 11520);
const QSize panel96dpi(1500, 1650);

// One screen of that size; none when no size is known.
Monitors alone(QSize screen) {
    // A default QSize() is -1 x -1 and so not valid, which gives an empty list. A size of 0 x 0
    // would count as valid and give one empty screen.
    return screen.isValid() ? Monitors{QRect(QPoint(0, 0), screen)} : Monitors{};
}

// Only the four fields that matter for placement are set; the rest keep the defaults of
// Settings_Record. The screen size is the one in force when the position was saved, not the
// present one.
Settings_Record savedAt(int left, int top, int screenWidth, int screenHeight) {
    Settings_Record s;
    s.Pos_Left = left;
    s.Pos_Top = top;
    s.Scr_Width = screenWidth;
    s.Scr_Height = screenHeight;
    return s;
}

} // namespace

// The slots have the same names as the free functions they test, and inside the class a slot's
// name hides the function. The leading :: in the calls is therefore needed to reach the function.
class Tst_Placement : public QObject {
    Q_OBJECT
private slots:
    void startPlacement_data() {
        QTest::addColumn<Settings_Record>("saved");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<QPoint>("expected");
        // This row and the next three have no usable saved position. They expect the screen's
        // corner and not current, which is set to 4000, 3000 so that a mix-up would show.
        QTest::newRow("no settings file: top left corner")
            << Settings_Record{} << screen1024x768 << QPoint(4000, 3000) << QPoint(0, 0);
        QTest::newRow("left 0 is no saved position, whatever the top")
            << savedAt(0, 5000, 15360, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(0, 0);
        QTest::newRow("a negative left is no saved position")
            << savedAt(-15, 5000, 15360, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(0, 0);
        // Together with the next two rows this fixes the upper limit on left: 65501 is refused
        // with a saved width of 15360 but accepted with 131002, where it scales to 65501 * 15360 /
        // 131002 = 7680.
        QTest::newRow("65501 beyond the saved screen width is no saved position")
            << savedAt(65501, 5000, 15360, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(0, 0);
        QTest::newRow("65501 on a saved screen wider than that is a saved position, scaled")
            << savedAt(65501, 5000, 131002, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(7680, 5000);
        QTest::newRow("65500 is a saved position, scaled")
            << savedAt(65500, 5000, 131000, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(7680, 5000);
        QTest::newRow("left 1 is a saved position")
            << savedAt(1, 5000, 15360, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(1, 5000);
        QTest::newRow("same screen: the saved position")
            << savedAt(4500, 6000, 15360, 11520) << screen1024x768 << QPoint()
            << QPoint(4500, 6000);
        // Each axis is scaled by new size over saved size: 7680 * 19200 / 15360 = 9600 and 5760 *
        // 15360 / 11520 = 7680.
        QTest::newRow("scaled to a larger screen: 7680/5760 becomes 9600/7680")
            << savedAt(7680, 5760, 15360, 11520) << QSize(19200, 15360) << QPoint()
            << QPoint(9600, 7680);
        // Scaling comes before pulling inside. 16500 * 15360 / 19200 = 13200 and 13860 * 11520 /
        // 15360 = 10395, both past the limits 12660 and 10020, so both are pulled back.
        QTest::newRow("bottom right corner of a larger screen: pulled back flush")
            << savedAt(16500, 13860, 19200, 15360) << screen1024x768 << QPoint()
            << QPoint(12660, 10020);
        QTest::newRow("only the bottom sticks out: only the top is pulled")
            << savedAt(3000, 11000, 15360, 11520) << screen1024x768 << QPoint()
            << QPoint(3000, 10020);
        // A saved size of 0 cannot be divided by, so one zero side is enough to drop the saved
        // position on both axes and use current. The row with both sides 0 shows that current
        // still has to be pulled inside.
        QTest::newRow("screen width 0 saved: keeps the current position")
            << savedAt(7680, 5760, 0, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(4000, 3000);
        QTest::newRow("screen height 0 saved: keeps the current position")
            << savedAt(7680, 5760, 15360, 0) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(4000, 3000);
        QTest::newRow("screen size 0 saved: the current position is still pulled inside")
            << savedAt(7680, 5760, 0, 0) << screen1024x768 << QPoint(20000, 30000)
            << QPoint(12660, 10020);
        QTest::newRow("a negative top is pulled to 0")
            << savedAt(4500, -3000, 15360, 11520) << screen1024x768 << QPoint() << QPoint(4500, 0);
        // The quotient 4500 * 15360 / -15360 is -4500, which the pull to the screen's left edge
        // turns into 0. The top is not affected.
        QTest::newRow("a negative saved screen width pulls the left to 0")
            << savedAt(4500, 6000, -15360, 11520) << screen1024x768 << QPoint() << QPoint(0, 6000);
        // The product 2147483647 * 11520 does not fit in 32 bits. The result must still end at the
        // lower limit of 10020 and not wrap round to some other place.
        QTest::newRow("a huge top from a damaged file lands at the bottom")
            << savedAt(4500, 2147483647, 15360, 1) << screen1024x768 << QPoint()
            << QPoint(4500, 10020);
        // The limits are negative here, 2000 - 2700 = -700 and 1000 - 1500 = -500. The top left
        // edge has to win over the bottom right one, or the clock would start partly off the
        // screen at its top left.
        QTest::newRow("a screen smaller than the clock: the top left stays visible")
            << savedAt(4500, 6000, 15360, 11520) << QSize(2000, 1000) << QPoint() << QPoint(0, 0);
    }
    void startPlacement() {
        QFETCH(Settings_Record, saved);
        QFETCH(QSize, screen);
        QFETCH(QPoint, current);
        QFETCH(QPoint, expected);
        QCOMPARE(::startPlacement(saved, alone(screen), clock96dpi, current), expected);
    }

    // The clock (180 x 100 pixels) started on several monitors. The desktops of two monitors
    // are 2304 x 1024 pixels (34560 x 15360 twips) and stacked 1280 x 1792 (19200 x 26880).
    void startPlacementOnMonitors_data() {
        using namespace monitor_layouts;
        // The saved screen size is that of the whole desktop, all monitors together. A place is
        // restored exactly only when that size still matches and the clock shows wholly on the
        // monitors, or when it was saved on the primary alone and the primary is still there.
        const QSize primarySize(19200, 15360);
        const QSize desktop(34560, 15360);
        const auto saved = [](QPoint place, QSize screen) {
            return savedAt(place.x(), place.y(), screen.width(), screen.height());
        };
        QTest::addColumn<Monitors>("monitors");
        QTest::addColumn<Settings_Record>("saved");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("on the primary beside a second monitor: back exactly")
            << sideBySide << saved(px(300, 200), primarySize) << px(300, 200);
        QTest::newRow("on the second monitor: back exactly")
            << sideBySide << saved(px(1500, 300), desktop) << px(1500, 300);
        QTest::newRow("in the second monitor's lower right corner: back exactly")
            << sideBySide << saved(px(2124, 668), desktop) << px(2124, 668);
        QTest::newRow("on the primary, the second monitor gone: back exactly")
            << primaryAlone << saved(px(300, 200), primarySize) << px(300, 200);
        // 1500 pixels are 22500 twips, and 22500 * 19200 / 34560 = 12500. The heights are equal,
        // so the top stays at 4500.
        QTest::newRow("on the second monitor, gone: the desktop scaled onto the primary")
            << primaryAlone << saved(px(1500, 300), desktop) << QPoint(12500, 4500);
        QTest::newRow("in the gone monitor's corner: pulled inside the primary's corner")
            << primaryAlone << saved(px(2124, 668), desktop) << px(1100, 668);
        // The desktop size matches, but the clock would reach down to 700 + 100 = 800 pixels while
        // the second monitor ends at 768, so the place is scaled after all.
        QTest::newRow("partly where no monitor shows: scaled onto the primary")
            << sideBySide << saved(px(1500, 700), desktop) << QPoint(12500, 10500);
        // 22500 * 19200 / 15360 = 28125 is pulled back to 19200 - 2700 = 16500, and the top
        // becomes 4500 * 15360 / 11520 = 6000.
        QTest::newRow("on the second monitor with another screen size saved: scaled, pulled")
            << sideBySide << saved(px(1500, 300), QSize(15360, 11520)) << QPoint(16500, 6000);
        QTest::newRow("a file from one 1024 x 768 screen: scaled onto the primary as before")
            << sideBySide << savedAt(11160, 8520, 15360, 11520) << QPoint(13950, 11360);
        QTest::newRow("left of the primary: on the left monitor, back exactly")
            << leftOfPrimary << saved(px(100, 300), desktop) << px(100, 300);
        QTest::newRow("left of the primary: on the primary, back exactly")
            << leftOfPrimary << saved(px(1500, 300), desktop) << px(1500, 300);
        // The primary starts at 1024 pixels, so its left edge is added after scaling: 1500 * 19200
        // / 34560 is 833 when rounded, and 833 + 15360 = 16193.
        QTest::newRow("left of the primary: the left monitor gone, scaled onto the primary")
            << Monitors{pixels(1024, 0, 1280, 1024)} << saved(px(100, 300), desktop)
            << QPoint(16193, 4500);
        QTest::newRow("left of the primary: no saved place is the primary's top left corner")
            << leftOfPrimary << Settings_Record{} << px(1024, 0);
        // The left is just below the saved width and so counts as saved. It scales to about 19200
        // and is pulled back to 16500.
        QTest::newRow("a huge left from a damaged file: scaled onto the primary, pulled inside")
            << sideBySide << savedAt(2147483646, 4500, 2147483647, 15360) << QPoint(16500, 4500);
        QTest::newRow("stacked: on the lower monitor, back exactly")
            << stacked << saved(px(100, 1692), QSize(19200, 26880)) << px(100, 1692);
        // 25380 * 15360 / 26880 is about 14503, beyond the lower limit of 15360 - 1500 = 13860.
        QTest::newRow("stacked: the lower monitor gone, scaled onto the primary")
            << primaryAlone << saved(px(100, 1692), QSize(19200, 26880)) << QPoint(1500, 13860);
    }
    void startPlacementOnMonitors() {
        QFETCH(Monitors, monitors);
        QFETCH(Settings_Record, saved);
        QFETCH(QPoint, expected);
        QCOMPARE(::startPlacement(saved, monitors, clock96dpi, QPoint()), expected);
    }

    void placementAfterScreenChange_data() {
        const QSize screen800x600(12000, 9000);
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("before");
        QTest::addColumn<QSize>("after");
        QTest::addColumn<QPoint>("expected");
        // A window that still fits wholly is left alone, even when it ends exactly on the new edge
        // as in the next row: 9300 + 2700 = 12000 and 7500 + 1500 = 9000. Scaling is only for a
        // window that sticks out.
        QTest::newRow("wholly inside the smaller screen: stays put")
            << QPoint(3000, 2000) << clock96dpi << screen1024x768 << screen800x600
            << QPoint(3000, 2000);
        QTest::newRow("flush with the smaller screen's corner: stays put")
            << QPoint(9300, 7500) << clock96dpi << screen1024x768 << screen800x600
            << QPoint(9300, 7500);
        QTest::newRow("at Lower right of 1024 x 768 shrunk to 800 x 600: its lower right")
            << QPoint(12660, 10020) << clock96dpi << screen1024x768 << screen800x600
            << QPoint(9300, 7500);
        // Scaling rounds to the nearest twip: 3000 * 9000 / 11520 = 2343.75 gives 2344. In the
        // next row 10000 * 12000 / 15360 = 7812.5 goes up to 7813.
        QTest::newRow("partly outside on the right: scaled as a start would, inside then")
            << QPoint(10500, 3000) << clock96dpi << screen1024x768 << screen800x600
            << QPoint(8203, 2344);
        QTest::newRow("the panel partly below: scaled, inside then")
            << QPoint(10000, 8000) << panel96dpi << screen1024x768 << screen800x600
            << QPoint(7813, 6250);
        QTest::newRow("a larger screen: stays put")
            << QPoint(12660, 10020) << clock96dpi << screen1024x768 << QSize(19200, 15360)
            << QPoint(12660, 10020);
        // QSize() makes the list of monitors before the change empty, so there is no old size to
        // scale from and only the pull to the new limits remains.
        QTest::newRow("no size known before: pulled inside unscaled")
            << QPoint(14000, 10500) << clock96dpi << QSize() << screen800x600 << QPoint(9300, 7500);
    }
    void placementAfterScreenChange() {
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, window);
        QFETCH(QSize, before);
        QFETCH(QSize, after);
        QFETCH(QPoint, expected);
        QCOMPARE(::placementAfterScreenChange(topLeft, window, alone(before), alone(after)),
                 expected);
    }

    void panelPosition_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("keepInsideRight");
        QTest::addColumn<QPoint>("expected");
        // The panel's limits on this screen are 15360 - 1500 = 13860 across and 11520 - 1650 =
        // 9870 down. The bottom limit holds whatever keepInsideRight says; the right limit holds
        // only when it is true.
        QTest::newRow("fits: at the pointer") << QPoint(1000, 2000) << true << QPoint(1000, 2000);
        QTest::newRow("sticks out at the bottom: flush with the bottom")
            << QPoint(1000, 11000) << false << QPoint(1000, 9870);
        QTest::newRow("exactly flush with the bottom: at the pointer")
            << QPoint(1000, 9870) << true << QPoint(1000, 9870);
        QTest::newRow("sticks out at the right, kept inside: flush with the right")
            << QPoint(14000, 2000) << true << QPoint(13860, 2000);
        QTest::newRow("sticks out at the right, not kept inside: at the pointer")
            << QPoint(14000, 2000) << false << QPoint(14000, 2000);
        QTest::newRow("exactly flush with the right: at the pointer")
            << QPoint(13860, 2000) << true << QPoint(13860, 2000);
        QTest::newRow("bottom right corner, kept inside: flush with both")
            << QPoint(15000, 11500) << true << QPoint(13860, 9870);
    }
    void panelPosition() {
        QFETCH(QPoint, pointer);
        QFETCH(bool, keepInsideRight);
        QFETCH(QPoint, expected);
        QCOMPARE(::panelPosition(pointer, panel96dpi, alone(screen1024x768), keepInsideRight),
                 expected);
    }

    // The panel (100 x 110 pixels) is kept inside the monitor under the pointer.
    void panelPositionOnMonitors_data() {
        using namespace monitor_layouts;
        QTest::addColumn<Monitors>("monitors");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("keepInsideRight");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("on the second monitor, fits: at the pointer")
            << sideBySide << px(1500, 300) << true << px(1500, 300);
        QTest::newRow("low on the second monitor: flush with its bottom, not the primary's")
            << sideBySide << px(1500, 700) << true << px(1500, 658);
        QTest::newRow("at the second monitor's right edge: flush with it")
            << sideBySide << px(2250, 100) << true << px(2204, 100);
        // The pointer at 1250 is still on the primary, which ends at 1280. The panel would run on
        // to 1350, over the second monitor, so it moves left to 1280 - 100 = 1180.
        QTest::newRow("at the primary's right edge beside the second: inside the primary")
            << sideBySide << px(1250, 100) << true << px(1180, 100);
        QTest::newRow("not kept inside at the right: at the pointer, over the edge")
            << sideBySide << px(1250, 100) << false << px(1250, 100);
        QTest::newRow("low on the primary: flush with the primary's bottom")
            << sideBySide << px(1250, 1000) << true << px(1180, 914);
        // The pointer is 132 pixels below the second monitor but 220 to the right of the primary,
        // so the second monitor counts and its bottom gives 768 - 110 = 658.
        QTest::newRow("where no monitor shows: by the nearest monitor")
            << sideBySide << px(1500, 900) << true << px(1500, 658);
        QTest::newRow("on the monitor left of the primary: inside it")
            << leftOfPrimary << px(1000, 700) << true << px(924, 658);
        QTest::newRow("on the monitor below the primary: inside it")
            << stacked << px(1000, 1750) << true << px(924, 1682);
    }
    void panelPositionOnMonitors() {
        QFETCH(Monitors, monitors);
        QFETCH(QPoint, pointer);
        QFETCH(bool, keepInsideRight);
        QFETCH(QPoint, expected);
        QCOMPARE(::panelPosition(pointer, panel96dpi, monitors, keepInsideRight), expected);
    }

    // The element offsets of a right press, at 96 and at 120 dpi.
    void slotPositions_data() {
        QTest::addColumn<Face_Slot>("slot");
        QTest::addColumn<Time_Row_Layout>("layout");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        const auto compact = Time_Row_Layout::Compact;
        const auto wide = Time_Row_Layout::Wide;
        // The same 180 x 100 pixels at 12 twips to a pixel. Offsets have to follow the window's
        // size: the time row's top is 125 in a window 1500 high and 100 in one 1200 high.
        const QSize at120dpi(2160, 1200);
        QTest::newRow("Time_Base2 compact")
            << Face_Slot::Time_Base2 << compact << clock96dpi << QPoint(435, 125);
        QTest::newRow("Time_Base2 wide")
            << Face_Slot::Time_Base2 << wide << clock96dpi << QPoint(705, 125);
        QTest::newRow("Time_Base1 is at 12 in both layouts")
            << Face_Slot::Time_Base1 << compact << clock96dpi << QPoint(180, 125);
        QTest::newRow("Week_Base ignores the layout")
            << Face_Slot::Week_Base << compact << clock96dpi << QPoint(1005, 1050);
        QTest::newRow("Time_Base4 wide at 120 dpi")
            << Face_Slot::Time_Base4 << wide << at120dpi << QPoint(1584, 100);
        QTest::newRow("Days_Break at 120 dpi")
            << Face_Slot::Days_Break << wide << at120dpi << QPoint(372, 840);
        // A height of 1511 gives the same top of 125 as 1500 does, though a twelfth of it is
        // nearly 126. This differs from the scaling of placements, which rounds to the nearest.
        QTest::newRow("divisions drop the remainder")
            << Face_Slot::Time_Break << compact << QSize(2701, 1511) << QPoint(990, 125);
    }
    void slotPositions() {
        QFETCH(Face_Slot, slot);
        QFETCH(Time_Row_Layout, layout);
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        QCOMPARE(face_layout::slotPosition(slot, layout, window), expected);
    }
};

// The functions under test only calculate, so this variant of the main function, which creates no
// application object, is enough.
QTEST_APPLESS_MAIN(Tst_Placement)
#include "tst_placement.moc"
