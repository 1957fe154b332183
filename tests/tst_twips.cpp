#include "platform/twips.h"

#include <QTest>

class Tst_Twips : public QObject {
    Q_OBJECT
private slots:
    void perPixel_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("expected");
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
};

QTEST_APPLESS_MAIN(Tst_Twips)
#include "tst_twips.moc"
