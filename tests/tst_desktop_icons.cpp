// Checks the desktop icons: the committed PNGs are what the drawing code draws now, and at every
// size the face is round on a transparent ground with hands on whole pixels, not smeared.
#include "tools/art/desktop_icons.h"

#include <QImage>
#include <QTest>

#include <algorithm>

namespace {

const QList<QRgb> facePalette = {qRgb(0, 0, 0), qRgb(0, 44, 14), qRgb(0, 150, 36),
                                 qRgb(40, 236, 72), qRgb(176, 255, 184)};

bool isInk(QRgb colour) {
    return colour != qRgb(0, 0, 0) && colour != qRgb(0, 44, 14); // not the dial or the glow
}

// The pixels of a line through the icon: across a row, or down a column.
QList<QRgb> line(const QImage& icon, bool row, int at, int from, int to) {
    QList<QRgb> pixels;
    for (int i = from; i < to; ++i)
        pixels.append(row ? icon.pixel(i, at) : icon.pixel(at, i));
    return pixels;
}

} // namespace

class Tst_Desktop_Icons : public QObject {
    Q_OBJECT

private slots:
    void sizes_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
    }

    void committedFileIsTheDrawing_data() { sizes_data(); }
    void committedFileIsTheDrawing() {
        QFETCH(int, size);
        const QString path =
            qEnvironmentVariable("TESSELLON_SOURCE_DIR") +
            QStringLiteral("/dist/icons/hicolor/%1x%1/apps/org.tessellon.Tessellon.png").arg(size);
        const QImage committed(path);
        QVERIFY2(!committed.isNull(), qPrintable(path));
        QCOMPARE(committed.convertToFormat(QImage::Format_ARGB32), art::desktopIcon(size));
    }

    // The minute hand crosses the row three eighths down, the hour hand the column five eighths
    // across: near the centre each such line holds only the face's own colours, and its ink is
    // one run of an even number of pixels centred on the middle.
    void roundFaceWithSharpHands_data() { sizes_data(); }
    void roundFaceWithSharpHands() {
        QFETCH(int, size);
        const QImage icon = art::desktopIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        const int middle = size / 2;
        for (const bool row : {true, false}) {
            const QList<QRgb> pixels = line(icon, row, row ? size * 3 / 8 : size * 5 / 8,
                                            middle - size / 8, middle + size / 8);
            const QString where = row ? QStringLiteral("minute hand") : QStringLiteral("hour hand");
            for (const QRgb pixel : pixels)
                QVERIFY2(facePalette.contains(pixel),
                         qPrintable(where + QStringLiteral(": %1").arg(pixel, 8, 16)));
            const qsizetype first =
                std::find_if(pixels.begin(), pixels.end(), isInk) - pixels.begin();
            const qsizetype last =
                pixels.rend() - std::find_if(pixels.rbegin(), pixels.rend(), isInk) - 1;
            QVERIFY2(first < pixels.size(), qPrintable(where + " missing"));
            QVERIFY2(std::all_of(pixels.begin() + first, pixels.begin() + last + 1, isInk),
                     qPrintable(where + " broken"));
            QCOMPARE(first + last + 1, pixels.size()); // centred
        }
    }
};

QTEST_GUILESS_MAIN(Tst_Desktop_Icons)
#include "tst_desktop_icons.moc"
