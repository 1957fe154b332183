// The program's bitmap reader on files of the kinds the art comes in (as drawn, and as packed for
// drawing in place) and on ones it must turn down; that it reads every shipped sprite as Qt does
// is tst_art's.
#include "sprite_window/bitmap_file.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

namespace {

// A picture whose every pixel differs from its neighbours, so that a row or a channel out of
// place shows.
QImage pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 * x % 256, 70 * y % 256, (x * 13 + y * 29) % 256));
    return image;
}

// As Qt writes a bitmap of an RGB picture: 24 bits a pixel, rows bottom-up.
QByteArray bitmapOf(const QImage& image) {
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        qFatal("cannot write a bitmap");
    return file;
}

// The same picture stored top-down: a negative height, the rows in the other order.
QByteArray topDown(const QByteArray& bottomUp, int height) {
    const int pixelsAt = qFromLittleEndian<qint32>(bottomUp.constData() + 10);
    const int rowBytes = (bottomUp.size() - pixelsAt) / height;
    QByteArray file = bottomUp.left(pixelsAt);
    qToLittleEndian<qint32>(-height, file.data() + 22);
    for (int row = height - 1; row >= 0; --row)
        file += bottomUp.mid(pixelsAt + row * rowBytes, rowBytes);
    return file;
}

// As tools/sprite_pack packs a sprite: 32 bits a pixel (0xffRRGGBB), top-down, the pixels at
// byte 64 (each row 4 * width bytes). Bottom-up when asked.
QByteArray packed(const QImage& image, bool bottomUp = false) {
    constexpr int pixelsAt = 64;
    QByteArray file(pixelsAt, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(pixelsAt, file.data() + 10);
    qToLittleEndian<quint32>(40, file.data() + 14);
    qToLittleEndian<qint32>(image.width(), file.data() + 18);
    qToLittleEndian<qint32>(bottomUp ? image.height() : -image.height(), file.data() + 22);
    qToLittleEndian<quint16>(1, file.data() + 26);
    qToLittleEndian<quint16>(32, file.data() + 28);
    for (int row = 0; row < image.height(); ++row) {
        const int y = bottomUp ? image.height() - 1 - row : row;
        for (int x = 0; x < image.width(); ++x) {
            char pixel[4];
            qToLittleEndian<quint32>(image.pixel(x, y) | 0xff000000u, pixel);
            file.append(pixel, 4);
        }
    }
    return file;
}

// Whether the image's pixels are the file's own bytes.
bool usesBytesOf(const QImage& image, const QByteArray& file) {
    const auto* bits = reinterpret_cast<const char*>(image.constBits());
    return bits >= file.constData() && bits < file.constData() + file.size();
}

QByteArray withField16(QByteArray file, int offset, quint16 value) {
    qToLittleEndian(value, file.data() + offset);
    return file;
}

QByteArray withField32(QByteArray file, int offset, quint32 value) {
    qToLittleEndian(value, file.data() + offset);
    return file;
}

} // namespace

class Tst_Bitmap_File : public QObject {
    Q_OBJECT
private slots:
    void reads_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QImage>("expected");
        // Widths 1 to 4 give rows of 3, 6, 9 and 12 bytes: each pad to four differently.
        for (int width = 1; width <= 4; ++width)
            QTest::addRow("bottom-up, %d pixels wide", width)
                << bitmapOf(pattern(width, 3)) << pattern(width, 3);
        QTest::newRow("top-down, a negative height")
            << topDown(bitmapOf(pattern(5, 4)), 4) << pattern(5, 4);
        QTest::newRow("a face-sized picture") << bitmapOf(pattern(180, 100)) << pattern(180, 100);
        QTest::newRow("packed, 32 bits a pixel top-down") << packed(pattern(5, 4)) << pattern(5, 4);
        QTest::newRow("32 bits a pixel bottom-up") << packed(pattern(5, 4), true) << pattern(5, 4);
    }
    void reads() {
        QFETCH(QByteArray, file);
        QFETCH(QImage, expected);
        const QImage image = decodeBitmap(file);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image, expected);
    }

    void refuses_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = bitmapOf(pattern(5, 4));
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("not a bitmap") << withField16(good, 0, 0x4e50);
        QTest::newRow("cut short in its headers") << good.left(40);
        QTest::newRow("cut short in its last row") << good.chopped(1);
        QTest::newRow("8 bits a pixel") << withField16(good, 28, 8);
        QTest::newRow("16 bits a pixel") << withField16(good, 28, 16);
        QTest::newRow("run-length compressed") << withField32(good, 30, 1);
        QTest::newRow("two planes") << withField16(good, 26, 2);
        QTest::newRow("no width") << withField32(good, 18, 0);
        QTest::newRow("no height") << withField32(good, 22, 0);
        QTest::newRow("a height past what the file holds") << withField32(good, 22, 1 << 13);
        QTest::newRow("packed, cut short in its last row") << packed(pattern(5, 4)).chopped(1);
        QTest::newRow("pixels said to start inside the headers") << withField32(good, 10, 20);
        QTest::newRow("pixels said to start past the end") << withField32(good, 10, 0xffff'fff0);
        QTest::newRow("an older, shorter header") << withField32(good, 14, 12);
    }
    // A null image, never a read past the file's end (the sanitizer build would see one).
    void refuses() {
        QFETCH(QByteArray, file);
        QVERIFY(decodeBitmap(file).isNull());
        QVERIFY(bitmapInPlace(file).isNull());
    }

    void inPlace_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("shared");
        QTest::newRow("packed: used in place") << packed(pattern(7, 3)) << true;
        QTest::newRow("24 bits a pixel: decoded") << bitmapOf(pattern(7, 3)) << false;
        QTest::newRow("bottom-up: decoded") << packed(pattern(7, 3), true) << false;
        // 0x00RRGGBB is not Format_RGB32's: decoded, with the unused byte made 0xff.
        QByteArray unusedByteClear = packed(pattern(7, 3));
        unusedByteClear[64 + 3] = '\0';
        QTest::newRow("an unused byte other than 0xff: decoded") << unusedByteClear << false;
    }
    // Either way the same picture as decodeBitmap gives; in place only where the file's bytes
    // already are a Format_RGB32 image.
    void inPlace() {
        QFETCH(QByteArray, file);
        QFETCH(bool, shared);
        const QImage image = bitmapInPlace(file);
        QCOMPARE(image, decodeBitmap(file));
        QCOMPARE(image, pattern(7, 3));
        QCOMPARE(usesBytesOf(image, file), shared);
    }

    // Pixels off a 4-byte boundary are no Format_RGB32 image: they are decoded.
    void inPlaceNeedsAlignedPixels() {
        const QByteArray aligned = packed(pattern(7, 3));
        QByteArray shifted(1, '\0');
        shifted += aligned;
        const QByteArrayView file(shifted.constData() + 1, aligned.size());
        const QImage image = bitmapInPlace(file);
        QCOMPARE(image, pattern(7, 3));
        QVERIFY(!usesBytesOf(image, shifted));
    }
};

QTEST_APPLESS_MAIN(Tst_Bitmap_File)
#include "tst_bitmap_file.moc"
