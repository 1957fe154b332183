// When TN.sav holds a place for the clock, and how End stores the left edge. Every left the old
// rule (1 to 65500) read as a place still is one; a left past 65500 is one only inside the
// screen width saved with it.
#include "monitor_layouts.h"
#include "timekeeping/saved_place.h"

#include <QTest>

// The three functions tested here belong together: leftToStore and screenSizeToStore produce
// values for the record, and hasSavedPosition must later read them back as a place.
class Tst_Saved_Place : public QObject {
    Q_OBJECT
private slots:
    void hasSavedPosition_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<bool>("place");
        QTest::newRow("the all-zero record has none") << 0 << 0 << false;
        QTest::newRow("left 0 is none, whatever the screen") << 0 << 15360 << false;
        QTest::newRow("a negative left is none") << -15 << 15360 << false;
        QTest::newRow("left 1 is a place") << 1 << 15360 << true;
        QTest::newRow("left 1 with no saved screen is a place") << 1 << 0 << true;
        // From 1 to 65500 the saved width plays no part, so 65500 passes beside 15360 and, in the
        // next row, even beside -1.
        QTest::newRow("65500 is a place on any saved screen") << 65500 << 15360 << true;
        QTest::newRow("65500 with a negative saved screen is a place") << 65500 << -1 << true;
        QTest::newRow("65501 beyond a narrower saved screen is none") << 65501 << 15360 << false;
        QTest::newRow("65501 with no saved screen is none") << 65501 << 0 << false;
        QTest::newRow("a left inside a wide saved screen is a place") << 74100 << 76800 << true;
        // The bound is strict: a left equal to the width lies just outside the screen.
        QTest::newRow("a left at the saved screen's right edge is none") << 76800 << 76800 << false;
        // These two rows sit at the top of int's range. A rule that added 1 to the left before
        // comparing would overflow on the second.
        QTest::newRow("the largest left inside the largest screen is a place")
            << 2147483646 << 2147483647 << true;
        QTest::newRow("the largest left is none on any screen")
            << 2147483647 << 2147483647 << false;
    }
    void hasSavedPosition() {
        QFETCH(int, left);
        QFETCH(int, screenWidth);
        QFETCH(bool, place);
        Settings_Record saved;
        saved.Pos_Left = left;
        saved.Pos_Top = 3000;
        saved.Scr_Width = screenWidth;
        saved.Scr_Height = 11520;
        QCOMPARE(::hasSavedPosition(saved), place);
    }

    void leftToStore_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("stored");
        // A stored 0 would read back as no place. At 15 twips to the pixel, 1 twip still falls
        // within pixel 0, so the clock does not move.
        QTest::newRow("the left edge is stored as 1 twip, still pixel 0") << 0 << 1;
        QTest::newRow("a left past the edge (a window manager's doing) is stored as 1")
            << -150 << 1;
        QTest::newRow("1 stays 1") << 1 << 1;
        QTest::newRow("any other left is stored as it is") << 11160 << 11160;
        QTest::newRow("a left past 65500 on a wide desktop is stored as it is") << 74100 << 74100;
    }
    void leftToStore() {
        QFETCH(int, left);
        QFETCH(int, stored);
        QCOMPARE(::leftToStore(left), stored);
    }

    // The clock is 180 x 100 pixels; the desktops of two monitors are 2304 x 1024 pixels, or
    // 1280 x 1792 stacked.
    void screenSizeToStore_data() {
        using namespace monitor_layouts;
        QTest::addColumn<Monitors>("monitors");
        QTest::addColumn<QPoint>("clock");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("one screen: its size") << one << px(100, 100) << QSize(15360, 11520);
        QTest::newRow("one screen, the clock off it: still its size")
            << one << px(2000, 100) << QSize(15360, 11520);
        // The clock fits exactly into the primary's lower right corner: 1100 + 180 = 1280 and 924
        // + 100 = 1024 pixels. Touching both edges still counts as on it.
        QTest::newRow("on the primary beside a second monitor: the primary's size")
            << sideBySide << px(1100, 924) << QSize(19200, 15360);
        QTest::newRow("on the second monitor: the desktop's extent")
            << sideBySide << px(1500, 300) << QSize(34560, 15360);
        // The centre decides: 1150 + 90 = 1240 lies left of the edge at 1280, though the clock
        // reaches to 1330. In the next row 1200 + 90 = 1290 lies past it.
        QTest::newRow("across the edge, its centre on the primary: the primary's size")
            << sideBySide << px(1150, 300) << QSize(19200, 15360);
        QTest::newRow("across the edge, its centre on the second: the desktop's extent")
            << sideBySide << px(1200, 300) << QSize(34560, 15360);
        // The primary begins at pixel 1024 here, so its width alone does not bound the left: 1500
        // pixels are 22500 twips, more than the primary's 19200 but within the desktop's 34560.
        QTest::newRow("on a primary that does not begin at the origin: the desktop's extent")
            << leftOfPrimary << px(1500, 300) << QSize(34560, 15360);
        QTest::newRow("on the monitor below the primary: the desktop's extent")
            << stacked << px(100, 1500) << QSize(19200, 26880);
    }
    void screenSizeToStore() {
        QFETCH(Monitors, monitors);
        QFETCH(QPoint, clock);
        QFETCH(QSize, stored);
        // The clock's size in twips, at 15 to the pixel: 180 x 15 = 2700 and 100 x 15 = 1500.
        const QSize size = ::screenSizeToStore(QRect(clock, QSize(2700, 1500)), monitors);
        QCOMPARE(size, stored);
        // The left lies inside the width stored with it, so every reader takes it as a place.
        Settings_Record record;
        // The left passes through leftToStore first, so the record holds the value that would be
        // saved and not the raw position.
        record.Pos_Left = ::leftToStore(clock.x());
        record.Scr_Width = size.width();
        QVERIFY(::hasSavedPosition(record));
    }
};

QTEST_APPLESS_MAIN(Tst_Saved_Place)
#include "tst_saved_place.moc"
