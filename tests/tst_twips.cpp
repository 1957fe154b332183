/*
 * Checks the conversions between pixels and twips, of which 1440 make an inch. Each test slot runs
 * once for every row of its _data partner, and a row holds the inputs with the whole number or
 * point expected. The twips in a pixel are passed in as a plain number, so no screen is needed.
 */
#include "platform/twips.h"

#include <QTest>

class Tst_Twips : public QObject {
    Q_OBJECT
private slots:
    void perPixel_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("expected");
        // 1440 twips an inch / 96 dots an inch = 15.
        QTest::newRow("96 dpi is 15 twips a pixel") << 96.0 << 15;
        QTest::newRow("120 dpi is 12 twips a pixel") << 120.0 << 12;
        QTest::newRow("144 dpi is 10 twips a pixel") << 144.0 << 10;
    }
    void perPixel() {
        QFETCH(double, dpi);
        QFETCH(int, expected);
        QCOMPARE(twips::perPixel(dpi), expected);
    }

    void toPixels_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("perPixel");
        QTest::addColumn<int>("expected");
        // 125 / 15 = 8.33, whose nearest whole pixel is 8.
        QTest::newRow("a third of a pixel below row 8 rounds to 8") << 125 << 15 << 8;
        QTest::newRow("whole pixels are exact") << 2700 << 15 << 180;
        QTest::newRow("half a pixel rounds up") << 1245 << 15 << 83;
        QTest::newRow("negative values round away from zero") << -22 << 15 << -1;
        QTest::newRow("120 dpi") << 1500 << 12 << 125;
    }
    void toPixels() {
        QFETCH(int, value);
        QFETCH(int, perPixel);
        QFETCH(int, expected);
        QCOMPARE(twips::toPixels(value, perPixel), expected);
    }

    // Mouse positions on a scaled screen fall between pixels.
    void pointFromPixels_data() {
        QTest::addColumn<QPointF>("pixels");
        QTest::addColumn<int>("perPixel");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("whole pixels are exact") << QPointF(12, 7) << 15 << QPoint(180, 105);
        // 0.2 x 15 is 3 twips, while 0.36 x 15 = 5.4 goes down to 5.
        QTest::newRow("each axis rounds to the nearest twip")
            << QPointF(0.2, 0.36) << 15 << QPoint(3, 5);
        QTest::newRow("half a twip rounds up") << QPointF(0.5, 1.5) << 15 << QPoint(8, 23);
        // -7.5 becomes -8 and -37.5 becomes -38; rounding halves upwards would give -7 and -37.
        QTest::newRow("left of and above the window rounds away from zero")
            << QPointF(-0.5, -2.5) << 15 << QPoint(-8, -38);
        QTest::newRow("120 dpi") << QPointF(10.25, 3) << 12 << QPoint(123, 36);
    }
    void pointFromPixels() {
        QFETCH(QPointF, pixels);
        QFETCH(int, perPixel);
        QFETCH(QPoint, expected);
        QCOMPARE(twips::fromPixels(pixels, perPixel), expected);
    }
};

QTEST_APPLESS_MAIN(Tst_Twips)
#include "tst_twips.moc"
