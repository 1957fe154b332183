#include "clock_window/face_layout.h"
#include "clock_window/placement.h"

#include <QTest>

Q_DECLARE_METATYPE(Settings_Record)
Q_DECLARE_METATYPE(Face_Slot)
Q_DECLARE_METATYPE(Time_Row_Layout)

namespace {

const QSize clock96dpi(2700, 1500);
const QSize screen1024x768(15360, 11520);
const QSize panel96dpi(1500, 1650);

// One screen of that size; none when no size is known.
Monitors alone(QSize screen) {
    return screen.isValid() ? Monitors{QRect(QPoint(0, 0), screen)} : Monitors{};
}

Settings_Record savedAt(int left, int top, int screenWidth, int screenHeight) {
    Settings_Record s;
    s.Pos_Left = left;
    s.Pos_Top = top;
    s.Scr_Width = screenWidth;
    s.Scr_Height = screenHeight;
    return s;
}

} // namespace

class Tst_Placement : public QObject {
    Q_OBJECT
private slots:
    void startPlacement_data() {
        QTest::addColumn<Settings_Record>("saved");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("no settings file: top left corner")
            << Settings_Record{} << screen1024x768 << QPoint(4000, 3000) << QPoint(0, 0);
        QTest::newRow("left 0 is no saved position, whatever the top")
            << savedAt(0, 5000, 15360, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(0, 0);
        QTest::newRow("a negative left is no saved position")
            << savedAt(-15, 5000, 15360, 11520) << screen1024x768 << QPoint(4000, 3000)
            << QPoint(0, 0);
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
        QTest::newRow("scaled to a larger screen: 7680/5760 becomes 9600/7680")
            << savedAt(7680, 5760, 15360, 11520) << QSize(19200, 15360) << QPoint()
            << QPoint(9600, 7680);
        QTest::newRow("bottom right corner of a larger screen: pulled back flush")
            << savedAt(16500, 13860, 19200, 15360) << screen1024x768 << QPoint()
            << QPoint(12660, 10020);
        QTest::newRow("only the bottom sticks out: only the top is pulled")
            << savedAt(3000, 11000, 15360, 11520) << screen1024x768 << QPoint()
            << QPoint(3000, 10020);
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
        QTest::newRow("a negative saved screen width pulls the left to 0")
            << savedAt(4500, 6000, -15360, 11520) << screen1024x768 << QPoint() << QPoint(0, 6000);
        QTest::newRow("a huge top from a damaged file lands at the bottom")
            << savedAt(4500, 2147483647, 15360, 1) << screen1024x768 << QPoint()
            << QPoint(4500, 10020);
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

    void placementAfterScreenChange_data() {
        const QSize screen800x600(12000, 9000);
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("before");
        QTest::addColumn<QSize>("after");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("wholly inside the smaller screen: stays put")
            << QPoint(3000, 2000) << clock96dpi << screen1024x768 << screen800x600
            << QPoint(3000, 2000);
        QTest::newRow("flush with the smaller screen's corner: stays put")
            << QPoint(9300, 7500) << clock96dpi << screen1024x768 << screen800x600
            << QPoint(9300, 7500);
        QTest::newRow("at Lower right of 1024 x 768 shrunk to 800 x 600: its lower right")
            << QPoint(12660, 10020) << clock96dpi << screen1024x768 << screen800x600
            << QPoint(9300, 7500);
        QTest::newRow("partly outside on the right: scaled as a start would, inside then")
            << QPoint(10500, 3000) << clock96dpi << screen1024x768 << screen800x600
            << QPoint(8203, 2344);
        QTest::newRow("the panel partly below: scaled, inside then")
            << QPoint(10000, 8000) << panel96dpi << screen1024x768 << screen800x600
            << QPoint(7813, 6250);
        QTest::newRow("a larger screen: stays put")
            << QPoint(12660, 10020) << clock96dpi << screen1024x768 << QSize(19200, 15360)
            << QPoint(12660, 10020);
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

    // The element offsets of a right press, at 96 and at 120 dpi.
    void slotPositions_data() {
        QTest::addColumn<Face_Slot>("slot");
        QTest::addColumn<Time_Row_Layout>("layout");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        const auto compact = Time_Row_Layout::Compact;
        const auto wide = Time_Row_Layout::Wide;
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

QTEST_APPLESS_MAIN(Tst_Placement)
#include "tst_placement.moc"
