// The two drawings of the art: which one a screen gets, that painting shows exactly that
// drawing's pixels, and that a window moved to a screen of another device-pixel ratio repaints
// in the other drawing. Runs on two offscreen screens, of ratio 1 and 2, side by side.
#include "app/coordinator.h"
#include "clock_window/frm_base.h"
#include "fakes/fake_world.h"
#include "sprite_window/sprite_art.h"
#include "sprite_window/sprite_slot.h"
#include "sprite_window/sprite_store.h"
#include "sprite_window/window_look.h"

#include <QApplication>
#include <QBackingStore>
#include <QResource>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Pixels only: an "@2x" file or a grab of a ratio-2 window says its ratio, which is not compared.
QImage pixelsOf(QImage image) {
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage rgb(const QPixmap& pixmap) {
    return pixelsOf(pixmap.toImage());
}

QImage art(const QString& path) {
    return pixelsOf(QImage(path));
}

// The fake world of a clock on a 1024 x 768 screen of 15 twips a pixel, its settings in a
// folder of its own.
struct Plain_Screen_World {
    Fake_World world;
    QTemporaryDir folder;
    Plain_Screen_World() {
        world.screen.perPixel = 15;
        world.screen.width = 1024 * 15;
        world.screen.height = 768 * 15;
        world.settingsFolder.folder = folder.path();
    }
};

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    qFatal("no screen %s: the test runs with offscreen_two_ratios.json", qPrintable(name));
}

// What the clock must show at a ratio: the background and every shown slot's sprite at its
// place, all in the drawing for that ratio, at ratio times their positions.
QImage expectedFace(const Frm_Base& clock, int ratio) {
    const auto file = [ratio](const QString& name) {
        return art(QStringLiteral(":/art/clock_window/%1%2.bmp")
                       .arg(name, ratio == 2 ? QStringLiteral("@2x") : QString()));
    };
    QImage face = file(QStringLiteral("background"));
    QPainter painter(&face);
    for (const Sprite_Slot* slot : clock.findChildren<Sprite_Slot*>())
        if (slot->isVisible())
            painter.drawImage(slot->pos() * ratio, file(slot->spriteName()));
    return face;
}

// The clock's pixels as its window's backing store holds them (what was painted there, not a
// fresh render); the offscreen platform keeps them in an image at device pixels.
QImage shownPixels(Frm_Base& clock) {
    QPaintDevice* device = clock.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image)
        qFatal("the backing store is not an image");
    return pixelsOf(*static_cast<QImage*>(device));
}

} // namespace

class Tst_Sprite_Art : public QObject {
    Q_OBJECT
private slots:
    void choice_data() {
        QTest::addColumn<qreal>("deviceRatio");
        QTest::addColumn<int>("artRatio");
        QTest::addColumn<bool>("smooth");
        QTest::newRow("ratio 1: the 1x drawing, pixel for pixel") << 1.0 << 1 << false;
        QTest::newRow("ratio 2: the 2x drawing, pixel for pixel") << 2.0 << 2 << false;
        QTest::newRow("ratio 1.25: the 2x drawing, smoothed down") << 1.25 << 2 << true;
        QTest::newRow("ratio 1.5: the 2x drawing, smoothed down") << 1.5 << 2 << true;
        QTest::newRow("ratio 3: the 2x drawing, smoothed up") << 3.0 << 2 << true;
        QTest::newRow("ratio 4: the 2x drawing, each pixel doubled") << 4.0 << 2 << false;
    }
    void choice() {
        QFETCH(qreal, deviceRatio);
        QFETCH(int, artRatio);
        QFETCH(bool, smooth);
        const Art_Choice choice = artFor(deviceRatio);
        QCOMPARE(choice.ratio, artRatio);
        QCOMPARE(choice.smooth, smooth);
    }

    void spriteCarriesBothDrawings() {
        const Sprite seven =
            loadSprite(QStringLiteral("Time_Count_7"), ":/art/clock_window/Time_Count_7.bmp", true);
        QCOMPARE(seven.name, QStringLiteral("Time_Count_7"));
        QCOMPARE(seven.pixmap.size(), QSize(35, 55));
        QCOMPARE(seven.fine.size(), QSize(70, 110));
        QCOMPARE(seven.fine.deviceIndependentSize(), seven.pixmap.deviceIndependentSize());
        const Sprite missing =
            loadSprite(QStringLiteral("None"), ":/art/clock_window/None.bmp", true);
        QVERIFY(missing.pixmap.isNull());
        QVERIFY(missing.fine.isNull());
    }

    // The art a start draws is the program's own bytes: the sprite's pixmap holds no copy of
    // them. A 2x drawing, embedded compressed, is decoded into memory of its own.
    void startArtIsDrawnWhereItLies_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("the background") << ":/art/clock_window/background.bmp" << true;
        QTest::newRow("a digit") << ":/art/clock_window/Time_Count_7.bmp" << true;
        QTest::newRow("the icon") << ":/art/icon.bmp" << true;
        QTest::newRow("a 2x digit") << ":/art/clock_window/Time_Count_7@2x.bmp" << false;
    }
    void startArtIsDrawnWhereItLies() {
        QFETCH(QString, path);
        QFETCH(bool, inPlace);
        const QResource file(path);
        QVERIFY(file.isValid());
        const QPixmap pixmap = QPixmap::fromImage(readBitmap(path));
        QVERIFY(!pixmap.isNull());
        const QImage shown = pixmap.toImage();
        const auto* bits = reinterpret_cast<const uchar*>(shown.constBits());
        QCOMPARE(bits >= file.data() && bits < file.data() + file.size(), inPlace);
    }

    // While every screen is plain the 2x drawings stay unread; a high-dpi screen that comes
    // later gets them from the next read.
    void fineDrawingsReadOnlyForAScreenThatWantsThem() {
        bool fineScreen = false;
        const Sprite_Store store(QStringLiteral("clock_window"), [&] { return fineScreen; });
        const Sprite plain = store.get(QStringLiteral("Time_Count"), 7);
        QCOMPARE(plain.pixmap.size(), QSize(35, 55));
        QVERIFY(plain.fine.isNull());
        fineScreen = true;
        const Sprite fine = store.get(QStringLiteral("Time_Count"), 7);
        QCOMPARE(fine.pixmap.size(), QSize(35, 55));
        QCOMPARE(fine.fine.size(), QSize(70, 110));
    }

    void paintingShowsTheDrawingOfTheRatio_data() {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ratio 1") << 1 << ":/art/clock_window/Time_Count_7.bmp";
        QTest::newRow("ratio 2") << 2 << ":/art/clock_window/Time_Count_7@2x.bmp";
    }
    // Drawn at (5, 5) on a device of the ratio: exactly the drawing's pixels at ratio x 5.
    void paintingShowsTheDrawingOfTheRatio() {
        QFETCH(int, ratio);
        QFETCH(QString, expected);
        const Sprite seven =
            loadSprite(QStringLiteral("Time_Count_7"), ":/art/clock_window/Time_Count_7.bmp", true);
        QImage canvas(QSize(45, 65) * ratio, QImage::Format_RGB32);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::red);
        {
            QPainter painter(&canvas);
            drawSprite(painter, QPoint(5, 5), seven);
        }
        canvas.setDevicePixelRatio(1);
        QCOMPARE(canvas.copy(QRect(QPoint(5, 5) * ratio, QSize(35, 55) * ratio)), art(expected));
        QCOMPARE(canvas.pixel(5 * ratio - 1, 5 * ratio - 1), qRgb(255, 0, 0));
    }

    // Copying the rows gives exactly what painting gives, and is refused, the image left as it
    // was, wherever painting would scale, smooth, convert or clip.
    void copyingIsPainting_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("withFine");
        QTest::addColumn<int>("format");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("copied");
        const int rgb32 = QImage::Format_RGB32;
        QTest::newRow("ratio 1") << 1.0 << true << rgb32 << QPoint(5, 5) << true;
        QTest::newRow("ratio 2, the 2x drawing") << 2.0 << true << rgb32 << QPoint(5, 5) << true;
        QTest::newRow("ratio 2 without a 2x drawing: scaled")
            << 2.0 << false << rgb32 << QPoint(5, 5) << false;
        QTest::newRow("ratio 1.5: smoothed") << 1.5 << true << rgb32 << QPoint(5, 5) << false;
        QTest::newRow("an image with premultiplied alpha")
            << 1.0 << true << int(QImage::Format_ARGB32_Premultiplied) << QPoint(5, 5) << true;
        QTest::newRow("an image of 16-bit pixels: converted")
            << 1.0 << true << int(QImage::Format_RGB16) << QPoint(5, 5) << false;
        QTest::newRow("past the right edge: clipped")
            << 1.0 << true << rgb32 << QPoint(15, 5) << false;
    }
    void copyingIsPainting() {
        QFETCH(qreal, ratio);
        QFETCH(bool, withFine);
        QFETCH(int, format);
        QFETCH(QPoint, at);
        QFETCH(bool, copied);
        const Sprite seven = loadSprite(QStringLiteral("Time_Count_7"),
                                        ":/art/clock_window/Time_Count_7.bmp", withFine);
        QImage blank((QSizeF(45, 65) * ratio).toSize(), QImage::Format(format));
        blank.setDevicePixelRatio(ratio);
        blank.fill(Qt::red);
        QImage painted = blank.copy();
        {
            QPainter painter(&painted);
            drawSprite(painter, at, seven);
        }
        QImage target = blank.copy();

        QCOMPARE(copySprite(target, at, seven), copied);
        QCOMPARE(target, copied ? painted : blank);
    }

    // A sprite without a 2x drawing (the options dialog's placeholders) is scaled, not lost.
    void spriteWithoutFineDrawingIsScaled() {
        QPixmap grey(4, 4);
        grey.fill(QColor(192, 192, 192));
        QImage canvas(QSize(8, 8), QImage::Format_RGB32);
        canvas.setDevicePixelRatio(2);
        canvas.fill(Qt::red);
        {
            QPainter painter(&canvas);
            drawSprite(painter, QPoint(0, 0), Sprite{QString(), grey});
        }
        QCOMPARE(canvas.pixel(7, 7), qRgb(192, 192, 192));
    }

    // The sizes the window system builds its icon from, each in its own drawing.
    void windowIconHasBothDrawings() {
        QWidget window;
        setProgramIcon(window);
        const QIcon icon = window.windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
        QCOMPARE(rgb(icon.pixmap(QSize(64, 64), 1.0)), art(":/art/icon@2x.bmp"));
        QCOMPARE(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
        QCOMPARE(rgb(icon.pixmap(QSize(32, 32), 2.0)), art(":/art/icon@2x.bmp"));
        QCOMPARE(rgb(icon.pixmap(QSize(32, 32), 1.0)), art(":/art/icon.bmp"));
    }

    // A tick's new minute is on the screen in the drawing of the screen's ratio before the tick
    // returns.
    void aTickShowsAtOnceInTheDrawingOfTheRatio_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("ratio");
        QTest::newRow("plain screen") << "Plain" << 1;
        QTest::newRow("fine screen") << "Fine" << 2;
    }
    void aTickShowsAtOnceInTheDrawingOfTheRatio() {
        QFETCH(QString, screen);
        QFETCH(int, ratio);
        Plain_Screen_World fixture;
        Fake_World& world = fixture.world;
        world.time.set(7, 4, 3, 9, 2);
        Mdl1 m(world.services());
        Frm_Base clock(m);
        runLoadSequence(m, clock);
        clock.move(screenNamed(screen)->geometry().topLeft() + QPoint(100, 100));
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        QTRY_COMPARE(shownPixels(clock), expectedFace(clock, ratio));

        world.time.set(7, 5, 3, 9, 2);
        clock.tick();
        QCOMPARE(clock.findChild<Sprite_Slot*>("Time_Base4")->spriteName(),
                 QString("Time_Count_5"));
        QCOMPARE(shownPixels(clock), expectedFace(clock, ratio));
    }

    // The clock shown on the plain screen, moved to the fine one and back: each time the screen
    // holds the face in the drawing for its ratio, at its 1x size in logical pixels.
    void windowMovedToAnotherRatioSwitchesItsArt() {
        Plain_Screen_World fixture;
        Fake_World& world = fixture.world;
        Mdl1 m(world.services());
        Frm_Base clock(m);
        runLoadSequence(m, clock);
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));

        const auto showsOn = [&](const QString& screen, int ratio) {
            QTRY_COMPARE(clock.screen()->name(), screen);
            QCOMPARE(clock.size(), QSize(180, 100));
            QTRY_COMPARE(shownPixels(clock), expectedFace(clock, ratio));
        };
        clock.move(100, 100);
        showsOn(QStringLiteral("Plain"), 1);
        const QPoint fine = screenNamed(QStringLiteral("Fine"))->geometry().topLeft();
        clock.move(fine + QPoint(100, 100));
        showsOn(QStringLiteral("Fine"), 2);
        clock.move(100, 100);
        showsOn(QStringLiteral("Plain"), 1);
    }
};

QTEST_MAIN(Tst_Sprite_Art)
#include "tst_sprite_art.moc"
