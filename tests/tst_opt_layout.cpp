/*
 * Checks the arithmetic that places the options dialog's controls, bevel lines and window, all in
 * twips, against figures worked out by hand. A set of measured sizes goes into layOutOptions, and
 * the Opt_Layout that comes back is compared at one unit with a varying combo height, then at a
 * smaller unit. The later tests pass plain numbers, points and monitor rectangles to the functions
 * that choose where the dialog opens and whether a remembered place has been lost. The tests share
 * no state, so their order does not matter.
 */
#include "options_dialog/opt_layout.h"

#include "monitor_layouts.h"

#include <QTest>

namespace {

// The options dialog's images at 96 dpi: 15 twips a pixel, the unit 150.
Opt_Sizes sizesAt96Dpi(int comboHeight) {
    Opt_Sizes s;
    s.unit = 150;
    // Given in twips like the other sizes, so a combo box 20 pixels high comes in as 300.
    s.comboHeight = comboHeight;
    s.box = QSize(12 * 15, 12 * 15);
    s.messageBoxWidth = 12 * 15;
    s.timerHeadingWidth = 48 * 15;
    s.signalHeadingWidth = 60 * 15;
    s.hourLabelWidth = 36 * 15;
    s.minuteLabelWidth = 48 * 15;
    s.fileLabelWidth = 28 * 15;
    s.browseWidth = 28 * 15;
    s.testWidth = 28 * 15;
    s.button = QSize(75 * 15, 25 * 15);
    return s;
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data: these fill a table for
// the slot they are named after, which then runs once per row. A failed QCOMPARE leaves the slot
// at once, so later checks for that row are not reached.
class Tst_Opt_Layout : public QObject {
    Q_OBJECT
private slots:
    void layoutAt96Dpi_data() {
        QTest::addColumn<int>("hc");
        QTest::newRow("combo box 20 pixels high") << 300;
        QTest::newRow("combo box 22 pixels high") << 330;
        QTest::newRow("combo box 25 pixels high") << 375;
        // With no combo height the expected figures shrink to their constant parts, which
        // separates a wrong constant from a wrong multiple of Hc.
        QTest::newRow("combo box of no height") << 0;
    }

    // Every position at 96 dpi (a 150-twip unit and the art's sizes), with the combo box
    // height Hc as a parameter.
    void layoutAt96Dpi() {
        QFETCH(int, hc);
        const Opt_Layout l = layOutOptions(sizesAt96Dpi(hc));

        QCOMPARE(l.frameWidth, 7860);
        QCOMPARE(l.frameHeight, 270 + hc);
        QCOMPARE(l.timeFieldWidth, 480);
        QCOMPARE(l.rows[0].fileFieldWidth, 3750);
        // The last row has no time fields, so its file field starts further left, at 981 instead
        // of 3225, and is wider by the same 2244 twips: 3750 + 2244 = 5994.
        QCOMPARE(l.rows[3].fileFieldWidth, 5994);

        // Rows repeat every 768 + Hc twips, so an error in one row's height pushes down all the
        // rows below it. With Hc 300 the tops are 150, 1218, 2286 and 3354.
        const int firstLineTops[4] = {150, 918 + hc, 1686 + 2 * hc, 2454 + 3 * hc};
        for (int row = 0; row < 4; ++row) {
            const Opt_Row_Layout& r = l.rows[row];
            const int top = firstLineTops[row];
            QCOMPARE(r.onBox, QPoint(150, top));
            QCOMPARE(r.onCaption, QPoint(330, top));
            QCOMPARE(r.offBox, QPoint(2250, top));
            QCOMPARE(r.offCaption, QPoint(2430, top));
            QCOMPARE(r.messageBox, QPoint(4500, top));
            QCOMPARE(r.messageCaption, QPoint(4680, top));
            // Headings are aligned by their right edge at 8160, so the wider one in the last row
            // starts further left: 8160 - 720 = 7440 and 8160 - 900 = 7260.
            QCOMPARE(r.heading, QPoint(row < 3 ? 7440 : 7260, top));

            // 276 is the box height of 180 plus a gap of 96.
            const int frameTop = top + 276;
            QCOMPARE(r.darkFrame, QRect(150, frameTop, 7860, 270 + hc));
            // The light frame has the dark one's size and is shifted 150 right and 60 down, so it
            // reaches furthest right and down in the row.
            QCOMPARE(r.lightFrame, QRect(300, frameTop + 60, 7860, 270 + hc));

            const int fieldTop = frameTop + 150;
            const int labelTop = fieldTop + 60;
            if (row < 3) {
                // The x positions form a chain, so one changed width moves everything to its
                // right: 525 + 480 = 1005 for the hour label, and 1005 + 540 + 12 = 1557 for the
                // minute field.
                QCOMPARE(r.hourField, QPoint(525, fieldTop));
                QCOMPARE(r.hourLabel, QPoint(1005, labelTop));
                QCOMPARE(r.minuteField, QPoint(1557, fieldTop));
                QCOMPARE(r.minuteLabel, QPoint(2037, labelTop));
                QCOMPARE(r.fileLabel, QPoint(2769, labelTop));
                QCOMPARE(r.fileField, QPoint(3225, fieldTop));
            } else {
                QCOMPARE(r.fileLabel, QPoint(525, labelTop));
                QCOMPARE(r.fileField, QPoint(981, fieldTop));
            }
            // Both kinds of row share these positions because their file fields end at the same x:
            // 6975 + 36 = 7011, then 7011 + 420 + 24 = 7455.
            QCOMPARE(r.browse, QPoint(7011, fieldTop));
            QCOMPARE(r.test, QPoint(7455, fieldTop));
        }

        // The first and the last row once more as plain figures: the tops of the frames, the
        // fields and the labels.
        QCOMPARE(l.rows[0].darkFrame.top(), 426);
        QCOMPARE(l.rows[0].lightFrame.top(), 486);
        QCOMPARE(l.rows[0].hourField.y(), 576);
        QCOMPARE(l.rows[0].hourLabel.y(), 636);
        QCOMPARE(l.rows[3].darkFrame.top(), 2730 + 3 * hc);
        QCOMPARE(l.rows[3].lightFrame.top(), 2790 + 3 * hc);
        QCOMPARE(l.rows[3].fileLabel.y(), 2940 + 3 * hc);
        QCOMPARE(l.rows[3].fileField.y(), 2880 + 3 * hc);

        // The buttons are 1125 wide with gaps of 96, a step of 1221. Four combo heights lie above
        // them, one for each row.
        QCOMPARE(l.buttons[0], QPoint(4431, 3225 + 4 * hc));
        QCOMPARE(l.buttons[1], QPoint(5652, 3225 + 4 * hc));
        QCOMPARE(l.buttons[2], QPoint(6873, 3225 + 4 * hc));
        // The client area ends 150 beyond the light frame on the right, 300 + 7860 + 150, and 150
        // below the buttons, 3225 + 375 + 150 plus the four combo heights.
        QCOMPARE(l.client, QSize(8310, 3750 + 4 * hc));
    }

    // What the 96-dpi figures amount to: the edges that line up and the frames that hold.
    void edgesLineUp() {
        // Only horizontal edges are compared below, so the combo height chosen here has no effect
        // on the results.
        const Opt_Layout l = layOutOptions(sizesAt96Dpi(330));
        const Opt_Row_Layout& first = l.rows[0];
        const Opt_Row_Layout& signal = l.rows[3];
        QCOMPARE(signal.fileField.x() + signal.fileFieldWidth,
                 first.fileField.x() + first.fileFieldWidth);
        // Left plus width is used because QRect::right() gives left + width - 1, which would put
        // this edge one twip short of 8010.
        const int darkRight = first.darkFrame.left() + first.darkFrame.width();
        QVERIFY(first.test.x() + 28 * 15 < darkRight);
        QCOMPARE(l.buttons[2].x() + 75 * 15, darkRight - 12);
        QCOMPARE(l.buttons[1].x() - (l.buttons[0].x() + 75 * 15), 96);
        QCOMPARE(l.buttons[2].x() - (l.buttons[1].x() + 75 * 15), 96);
        QCOMPARE(first.heading.x() + 48 * 15, first.lightFrame.left() + first.lightFrame.width());
        QCOMPARE(signal.heading.x() + 60 * 15,
                 signal.lightFrame.left() + signal.lightFrame.width());
    }

    // Covers the two sets of bevel lines: four around the client area and four around the group of
    // buttons. Lines are matched by index, so the order in the layout counts as well as the
    // coordinates.
    void bevelLines() {
        const int hc = 330;
        const Opt_Layout l = layOutOptions(sizesAt96Dpi(hc));
        const int cw = 8310;
        const int ch = 3750 + 4 * hc;
        // The left and top lines lie 12 twips outside the buttons, while the right and bottom ones
        // lie exactly on the far edges, 7998 and 3600 + 4 Hc.
        const int left = 4431 - 12;
        const int right = 6873 + 1125;
        const int top = 3225 + 4 * hc - 12;
        const int bottom = 3225 + 4 * hc + 375;
        // qRgb sets the alpha to 255, and the comparison covers the whole value, so a colour with
        // another alpha would not match.
        const QRgb mid = qRgb(128, 128, 128), light = qRgb(224, 224, 224), dark = qRgb(64, 64, 64),
                   white = qRgb(255, 255, 255);
        const Opt_Line expected[8] = {
            {{0, 0}, {cw - 12, 0}, mid},
            {{0, 0}, {0, ch - 12}, mid},
            {{cw - 12, 0}, {cw - 12, ch - 12}, light},
            {{0, ch - 12}, {cw, ch - 12}, light},
            {{left, top}, {right, top}, dark},
            {{left, top}, {left, bottom}, dark},
            {{right, top}, {right, bottom}, white},
            {{left, bottom}, {right, bottom}, white},
        };
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(l.lines[i].from, expected[i].from);
            QCOMPARE(l.lines[i].to, expected[i].to);
            QCOMPARE(l.lines[i].colour, expected[i].colour);
        }
    }

    // At 120 dpi the unit is 120 twips and the images 12 twips a pixel; the offsets stay.
    void scalesWithTheUnit() {
        Opt_Sizes s = sizesAt96Dpi(264);
        // Dividing first loses nothing, since the sizes passed in are whole multiples of 15: 180 /
        // 15 * 12 = 144.
        const auto at120 = [](int twipsAt96) { return twipsAt96 / 15 * 12; };
        s.unit = 120;
        s.box = QSize(at120(s.box.width()), at120(s.box.height()));
        s.messageBoxWidth = at120(s.messageBoxWidth);
        s.timerHeadingWidth = at120(s.timerHeadingWidth);
        s.signalHeadingWidth = at120(s.signalHeadingWidth);
        s.hourLabelWidth = at120(s.hourLabelWidth);
        s.minuteLabelWidth = at120(s.minuteLabelWidth);
        s.fileLabelWidth = at120(s.fileLabelWidth);
        s.browseWidth = at120(s.browseWidth);
        s.testWidth = at120(s.testWidth);
        s.button = QSize(at120(s.button.width()), at120(s.button.height()));
        const Opt_Layout l = layOutOptions(s);
        QCOMPARE(l.timeFieldWidth, 384);                                  // 3.2 U
        QCOMPARE(l.frameHeight, 216 + 264);                               // 1.8 U + Hc
        // The y is unit, box height, fixed gap and unit again: 120 + 144 + 96 + 120 = 480. The 96
        // is the same as in the 150-twip layout, so a gap scaled by mistake would show here.
        QCOMPARE(l.rows[0].hourField, QPoint(420, 120 + 144 + 96 + 120)); // 3.5 U
        QCOMPARE(l.rows[0].minuteField.x(), 420 + 384 + 432 + 12);
        // The 3000 and 840 are 25 and 7 units. The same sum at a unit of 150 gives the 7860
        // expected earlier.
        QCOMPARE(l.frameWidth, 432 + 384 + 384 + 576 + 3000 + 336 + 336 + 840);
    }

    void windowEdge_data() {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("expected");
        // A remembered edge outside 0 to 65500 gives way to centring: (15360 - 8400) / 2 = 3480.
        // The value 100000 stands for nothing remembered because it lies beyond that range.
        QTest::newRow("none remembered at start-up: centred") << 100000 << 15360 << 8400 << 3480;
        QTest::newRow("centring drops the half twip") << 100000 << 15360 << 8311 << 3524;
        QTest::newRow("a remembered edge is kept") << 3000 << 15360 << 8400 << 3000;
        QTest::newRow("0 is kept") << 0 << 15360 << 8400 << 0;
        QTest::newRow("65500 is kept") << 65500 << 15360 << 8400 << 65500;
        QTest::newRow("65501 centres") << 65501 << 15360 << 8400 << 3480;
        QTest::newRow("left of the screen centres") << -300 << 15360 << 8400 << 3480;
        // Integer division gives (8000 - 8001) / 2 = 0, where rounding down would give -1.
        QTest::newRow("a dialog wider than the screen truncates toward zero")
            << -1 << 8000 << 8001 << 0;
        QTest::newRow("much wider: the left edge goes off the screen")
            << -1 << 8000 << 9000 << -500;
    }
    void windowEdge() {
        QFETCH(int, remembered);
        QFETCH(int, screen);
        QFETCH(int, outer);
        QFETCH(int, expected);
        QCOMPARE(optionsWindowEdge(remembered, screen, outer), expected);
    }

    // Each axis is decided on its own.
    void windowPosition_data() {
        QTest::addColumn<QPoint>("remembered");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("both remembered") << QPoint(3000, 2000) << QPoint(3000, 2000);
        // Only the axis that is out of range is centred: (15360 - 8310) / 2 = 3525 across, and
        // (11520 - 6270) / 2 = 2625 down in the rows that need it.
        QTest::newRow("left dragged off the screen, top kept")
            << QPoint(-300, 2000) << QPoint(3525, 2000);
        QTest::newRow("left too far right, top kept") << QPoint(65501, 2000) << QPoint(3525, 2000);
        QTest::newRow("left kept, top off the screen") << QPoint(3000, -15) << QPoint(3000, 2625);
        QTest::newRow("first open of the run") << QPoint(100000, 100000) << QPoint(3525, 2625);
    }
    void windowPosition() {
        QFETCH(QPoint, remembered);
        QFETCH(QPoint, expected);
        QCOMPARE(optionsWindowPosition(remembered, Monitors{QRect(0, 0, 15360, 11520)},
                                       QSize(8310, 6270)),
                 expected);
    }

    void windowPositionOnAPrimaryRightOfAnotherMonitor() {
        const Monitors monitors = monitor_layouts::leftOfPrimary;
        // Centring has to add the primary's own origin, 15360; without it the dialog would open on
        // the other monitor.
        QCOMPARE(optionsWindowPosition({100000, 100000}, monitors, QSize(8310, 6270)),
                 QPoint(15360 + 5445, 4545));
        // This place lies left of the primary, and is still returned unchanged.
        QCOMPARE(optionsWindowPosition({3000, 2000}, monitors, QSize(8310, 6270)),
                 QPoint(3000, 2000));
    }

    void rememberedPlaceLost_data() {
        using namespace monitor_layouts;
        QTest::addColumn<QPoint>("remembered");
        QTest::addColumn<Monitors>("before");
        QTest::addColumn<Monitors>("after");
        QTest::addColumn<bool>("lost");
        QTest::newRow("on the second monitor, which goes: lost")
            << px(1500, 200) << sideBySide << primaryAlone << true;
        QTest::newRow("on the primary when the second monitor goes: kept")
            << px(300, 200) << sideBySide << primaryAlone << false;
        QTest::newRow("on the second monitor when it shrinks under it: lost")
            << px(2000, 700) << sideBySide
            << Monitors{pixels(0, 0, 1280, 1024), pixels(1280, 0, 640, 480)} << true;
        QTest::newRow("nothing remembered yet: nothing lost")
            << QPoint(100000, 100000) << sideBySide << primaryAlone << false;
        // A place counts as lost only if a monitor held it before, which is why the old layout is
        // passed as well as the new one.
        QTest::newRow("off every monitor already: kept, as on one screen")
            << QPoint(-300, 2000) << sideBySide << primaryAlone << false;
    }
    void rememberedPlaceLost() {
        QFETCH(QPoint, remembered);
        QFETCH(Monitors, before);
        QFETCH(Monitors, after);
        QFETCH(bool, lost);
        // The leading :: is needed because this slot has the same name and would otherwise hide
        // the free function being tested.
        QCOMPARE(::rememberedPlaceLost(remembered, before, after), lost);
    }
};

// No application object is created, which is enough here because the tests only compute with
// numbers, points and rectangles.
QTEST_APPLESS_MAIN(Tst_Opt_Layout)
#include "tst_opt_layout.moc"
