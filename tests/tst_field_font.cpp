// The options dialog's field text stands as tall as the bitmap captions beside it at the dpis
// people use: 96 and 120 (device-pixel ratio 1) and 144 and 192 (ratio 2, 144 rounded up).
#include "fakes/fake_world.h"
#include "options_dialog/field_font.h"
#include "options_dialog/frm_opt.h"
#include "sprite_window/window_look.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QTest>

namespace {

QImage caption(int ratio) {
    QImage image(ratio == 2 ? QStringLiteral(":/art/options_dialog/Hour@2x.bmp")
                            : QStringLiteral(":/art/options_dialog/Hour.bmp"));
    return image.convertToFormat(QImage::Format_RGB32);
}

// The device pixels that the capitals of the font's "HOUR" take on a screen of the dpi and
// ratio (its logical dpi is dpi / ratio).
int renderedCapHeight(const QFont& font, int dpi, int ratio) {
    QImage image(QSize(200, 100) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const int dotsPerMeter = static_cast<int>(dpi / ratio / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(windowGrey);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 60), QStringLiteral("HOUR"));
    }
    // Anti-aliased edges count as ink only when darker than half way.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qGray(image.pixel(x, y)) < 96 ? qRgb(0, 0, 0) : windowGrey.rgb());
    return captionInkHeight(image, windowGrey.rgb());
}

} // namespace

class Tst_Field_Font : public QObject {
    Q_OBJECT
private slots:
    void pixelSize_data() {
        QTest::addColumn<int>("capHeight");
        QTest::addColumn<qreal>("perPixel");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("8-pixel capitals, a face of caps 0.73 high") << 8 << 0.729 << 11;
        QTest::newRow("the same at ratio 2's doubled capitals") << 16 << 0.729 << 22;
        QTest::newRow("a face of short capitals grows") << 8 << 0.5 << 16;
        QTest::newRow("rounds to the nearest pixel size") << 8 << 0.7 << 11;
    }
    void pixelSize() {
        QFETCH(int, capHeight);
        QFETCH(qreal, perPixel);
        QFETCH(int, pixelSize);
        QCOMPARE(pixelSizeForCapHeight(capHeight, perPixel), pixelSize);
    }

    void captionCapitals_data() {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("height");
        QTest::newRow("1x caption") << 1 << 8;
        QTest::newRow("2x caption") << 2 << 16;
    }
    void captionCapitals() {
        QFETCH(int, ratio);
        QFETCH(int, height);
        QCOMPARE(captionInkHeight(caption(ratio), windowGrey.rgb()), height);
    }

    void fieldsMatchCaptions_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("ratio");
        QTest::newRow("96 dpi") << 96 << 1;
        QTest::newRow("120 dpi, ratio 1") << 120 << 1;
        QTest::newRow("144 dpi, ratio 2") << 144 << 2;
        QTest::newRow("192 dpi") << 192 << 2;
    }
    // The font the dialog gives its fields: its capitals, drawn on a screen of the dpi, stand
    // within a device pixel of the caption shown there.
    void fieldsMatchCaptions() {
        QFETCH(int, dpi);
        QFETCH(int, ratio);
        Fake_World world;
        world.screen.perPixel = 15;
        world.screen.width = 1024 * 15;
        world.screen.height = 768 * 15;
        Mdl1 m(world.services());
        Frm_Opt dialog(m);
        const QComboBox* field = dialog.findChild<QComboBox*>(QStringLiteral("Cmb_Hur1"));
        QVERIFY(field);
        const int text = renderedCapHeight(field->font(), dpi, ratio);
        const int captionHeight = captionInkHeight(caption(ratio), windowGrey.rgb());
        QVERIFY2(std::abs(text - captionHeight) <= 1,
                 qPrintable(QStringLiteral("field capitals %1, caption %2 device pixels")
                                .arg(text)
                                .arg(captionHeight)));
    }
};

QTEST_MAIN(Tst_Field_Font)
#include "tst_field_font.moc"
