// Checks the sprites the program ships: every catalogued bitmap is embedded at its exact size
// within its colour budget, as drawn in art/, the program's own reader sees in it what Qt's does,
// and the pictures show what the windows rely on them to show.
#include "sprite_window/sprite_art.h"

#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

QImage sprite(const QString& path) {
    return QImage(QStringLiteral(":/art/") + path).convertToFormat(QImage::Format_RGB32);
}

int colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);

bool allPixels(const QImage& image, const QRect& area, auto condition) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!condition(image.pixel(x, y)))
                return false;
    return true;
}

// The rectangle of the pixels that match, empty when none does.
QRect boundsOf(const QImage& image, auto condition) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (condition(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool isBlack(QRgb colour) {
    return colour == black;
}
bool isGreen(QRgb colour) {
    return qGreen(colour) > qRed(colour) && qGreen(colour) > qBlue(colour);
}
bool isBrightGreen(QRgb colour) {
    return isGreen(colour) && qGreen(colour) >= 200;
}
bool isNeutralGrey(QRgb colour) {
    return qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour);
}

struct Entry {
    QString path;
    int width;
    int height;
    int colours;
};

// The catalogue of the four windows and the program icon.
QList<Entry> catalogue() {
    QList<Entry> entries;
    const auto add = [&](const QString& path, int width, int height, int colours) {
        entries.append({path, width, height, colours});
    };
    const auto addPair = [&](const QString& stem, int width, int height) {
        add(stem + "_0.bmp", width, height, 16);
        add(stem + "_1.bmp", width, height, 16);
    };

    const QString clock = QStringLiteral("clock_window/");
    add(clock + "background.bmp", 180, 100, 16);
    for (int digit = 0; digit <= 9; ++digit)
        add(clock + QStringLiteral("Time_Count_%1.bmp").arg(digit), 35, 55, 16);
    add(clock + "Time_no.bmp", 35, 55, 2);
    add(clock + "Time_Break.bmp", 15, 55, 16);
    add(clock + "Days_0.bmp", 20, 20, 2);
    for (int day = 1; day <= 31; ++day)
        add(clock + QStringLiteral("Days_%1.bmp").arg(day), 20, 20, 16);
    add(clock + "Days_Break.bmp", 10, 20, 2);
    add(clock + "Days_Break1.bmp", 10, 20, 2);
    add(clock + "Days_Break2.bmp", 10, 20, 2);
    for (int day = 0; day <= 6; ++day)
        add(clock + QStringLiteral("Week_Count_%1.bmp").arg(day), 30, 20, 16);
    add(clock + "Week_no.bmp", 30, 20, 2);
    add(clock + "Base.bmp", 10, 10, 2);
    add(QStringLiteral("icon.bmp"), 32, 32, 16);

    const QString panel = QStringLiteral("command_panel/");
    add(panel + "background.bmp", 100, 110, 16);
    add(panel + "Base.bmp", 10, 10, 2);
    for (const char* stem : {"Left_Upper", "Left_Lower", "Right_Upper", "Right_Lower"})
        addPair(panel + stem, 90, 20);
    addPair(panel + "Com_Opt", 45, 20);
    addPair(panel + "Com_End", 45, 20);

    const QString options = QStringLiteral("options_dialog/");
    add(options + "Base.bmp", 10, 10, 2);
    for (const char* box : {"Chk_Up", "Chk_Dw", "Opt_Up", "Opt_Dw"})
        add(options + box + ".bmp", 12, 12, 16);
    for (int timer = 1; timer <= 3; ++timer) {
        add(options + QStringLiteral("Tmr%1_For.bmp").arg(timer), 48, 12, 16);
        add(options + QStringLiteral("Tmr%1_Los.bmp").arg(timer), 48, 12, 16);
        add(options + QStringLiteral("Tmr%1_On.bmp").arg(timer), 72, 12, 16);
        add(options + QStringLiteral("Tmr%1_Off.bmp").arg(timer), 72, 12, 16);
    }
    add(options + "TimeSig_For.bmp", 60, 12, 16);
    add(options + "TimeSig_Los.bmp", 60, 12, 16);
    add(options + "TimeSig_On.bmp", 84, 12, 16);
    add(options + "TimeSig_Off.bmp", 84, 12, 16);
    for (const char* button : {"Input_Up", "Input_Dw", "Test_Up", "Test_Dw"})
        add(options + button + ".bmp", 28, 14, 16);
    addPair(options + "Ok", 75, 25);
    addPair(options + "Cancel", 75, 25);
    addPair(options + "Version", 75, 25);
    add(options + "Message.bmp", 64, 12, 16);
    add(options + "Hour.bmp", 36, 12, 16);
    add(options + "Minute.bmp", 48, 12, 16);
    add(options + "File.bmp", 28, 12, 16);

    const QString about = QStringLiteral("about_window/");
    add(about + "background.bmp", 180, 60, 16);
    add(about + "Base.bmp", 10, 10, 2);
    addPair(about + "Ver_Ok", 50, 15);
    return entries;
}

// The file of the sprite's 2x drawing: "clock_window/Days_3.bmp" -> "clock_window/Days_3@2x.bmp".
QString fine(const QString& path) {
    return QString(path).insert(path.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
}

// Each 2 x 2 block of the picture averaged into one pixel.
QImage boxHalved(const QImage& image) {
    QImage half(image.size() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb c = image.pixel(2 * x + d.x(), 2 * y + d.y());
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
            }
            half.setPixel(x, y, qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
        }
    return half;
}

// How far two pictures of one size lie apart: the mean over the pixels of the largest
// difference of a channel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return sum / (a.width() * a.height());
}

QImage timeDigit(int digit) {
    return sprite(QStringLiteral("clock_window/Time_Count_%1.bmp").arg(digit));
}

} // namespace

class Tst_Art : public QObject {
    Q_OBJECT
private slots:
    void catalogued_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("colours");
        for (const Entry& entry : catalogue())
            QTest::newRow(qPrintable(entry.path))
                << entry.path << QSize(entry.width, entry.height) << entry.colours;
    }
    // Embedded as a bitmap, at the catalogue's size, within its colour budget.
    void catalogued() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(int, colours);
        QImageReader reader(QStringLiteral(":/art/") + path);
        QVERIFY2(reader.canRead(), qPrintable(path + " is not embedded"));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), size);
        QCOMPARE(readBitmap(QStringLiteral(":/art/") + path), image);
        // What the build embeds (packed, for the art a start draws) is the drawing in art/.
        const QImage drawn =
            QImage(qEnvironmentVariable("TESSELLON_SOURCE_DIR") + QStringLiteral("/art/") + path)
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image, drawn);
        QVERIFY2(colourCount(image) <= colours,
                 qPrintable(QStringLiteral("%1 colours").arg(colourCount(image))));
    }

    void fineDrawings_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("colours");
        for (const Entry& entry : catalogue())
            QTest::newRow(qPrintable(fine(entry.path))) << entry.path << entry.colours;
    }
    // Every sprite's 2x drawing is embedded beside it at exactly twice its size, within the
    // same colour budget, and halved again by averaging it comes close to the 1x drawing.
    void fineDrawings() {
        QFETCH(QString, path);
        QFETCH(int, colours);
        QImageReader reader(QStringLiteral(":/art/") + fine(path));
        QVERIFY2(reader.canRead(), qPrintable(fine(path) + " is not embedded"));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        // Qt's reader takes the ratio from the "@2x" in the name; the program sets it itself.
        QImage pixels = image;
        pixels.setDevicePixelRatio(1);
        QCOMPARE(readBitmap(QStringLiteral(":/art/") + fine(path)), pixels);
        const QImage plain = sprite(path);
        QCOMPARE(image.size(), plain.size() * 2);
        QVERIFY2(colourCount(image) <= colours,
                 qPrintable(QStringLiteral("%1 colours").arg(colourCount(image))));
        // Lettering and slants are drawn anew at 2x, so the pixels do not agree one for one:
        // on average within 40 of 255, and nearer to its own 1x drawing than to any other
        // sprite of that size.
        const QImage halved = boxHalved(image);
        const double own = meanDifference(halved, plain);
        QVERIFY2(own <= 40, qPrintable(QStringLiteral("%1 apart").arg(own)));
        for (const Entry& other : catalogue()) {
            const QImage otherPlain = sprite(other.path);
            if (otherPlain.size() == plain.size() && otherPlain != plain)
                QVERIFY2(meanDifference(halved, otherPlain) > own,
                         qPrintable(QStringLiteral("nearer to %1").arg(other.path)));
        }
    }

    void emptySprites_data() {
        QTest::addColumn<QString>("path");
        for (const char* path : {"clock_window/Time_no.bmp", "clock_window/Week_no.bmp",
                                 "clock_window/Days_0.bmp", "clock_window/Days_Break.bmp"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    // The face starts from these: any stray pixel would show before the first tick.
    void emptySprites() {
        QFETCH(QString, path);
        const QImage image = sprite(path);
        QVERIFY(!image.isNull());
        QVERIFY(allPixels(image, image.rect(), isBlack));
    }

    void layoutUnits_data() {
        QTest::addColumn<QString>("path");
        for (const char* path :
             {"clock_window/Base.bmp", "command_panel/Base.bmp", "about_window/Base.bmp"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void layoutUnits() {
        QFETCH(QString, path);
        const QImage image = sprite(path);
        QVERIFY(!image.isNull());
        QVERIFY(allPixels(image, image.rect(), [](QRgb c) { return c == white; }));
    }

    void greenShapes_data() {
        QTest::addColumn<QString>("path");
        for (int digit = 0; digit <= 9; ++digit)
            QTest::newRow(qPrintable(QStringLiteral("digit %1").arg(digit)))
                << QStringLiteral("clock_window/Time_Count_%1.bmp").arg(digit);
        QTest::newRow("colon") << QStringLiteral("clock_window/Time_Break.bmp");
    }
    // Green on black only, lit, and clear of the cell's side columns: in the wide layout the
    // cells touch, so ink on an edge would run into the neighbouring digit.
    void greenShapes() {
        QFETCH(QString, path);
        const QImage image = sprite(path);
        QVERIFY(!image.isNull());
        QVERIFY(allPixels(image, image.rect(), [](QRgb c) { return isBlack(c) || isGreen(c); }));
        QVERIFY(!boundsOf(image, isBrightGreen).isEmpty());
        const QRect ink = boundsOf(image, [](QRgb c) { return !isBlack(c); });
        QVERIFY2(ink.left() > 0 && ink.right() < image.width() - 1,
                 qPrintable(
                     QStringLiteral("ink from column %1 to %2").arg(ink.left()).arg(ink.right())));
    }

    void digitsFillTheirCells() {
        const QRect eight = boundsOf(timeDigit(8), isBrightGreen);
        QVERIFY2(eight.height() >= 48, qPrintable(QString::number(eight.height())));
        QVERIFY2(eight.width() >= 26, qPrintable(QString::number(eight.width())));
    }

    void digitsDifferFromEachOther() {
        for (int a = 0; a <= 9; ++a)
            for (int b = a + 1; b <= 9; ++b)
                QVERIFY2(timeDigit(a) != timeDigit(b),
                         qPrintable(QStringLiteral("%1 and %2 look the same").arg(a).arg(b)));
    }

    // Two dots, one in each half, the upper one further right like the slanted digits.
    void colonIsTwoSlantedDots() {
        const QImage colon = sprite(QStringLiteral("clock_window/Time_Break.bmp"));
        const int middle = colon.height() / 2;
        QVERIFY(allPixels(colon, QRect(0, middle, colon.width(), 1), isBlack));
        const QRect upper = boundsOf(colon.copy(0, 0, colon.width(), middle), isBrightGreen);
        const QRect lower = boundsOf(colon.copy(0, middle, colon.width(), middle), isBrightGreen);
        QVERIFY(!upper.isEmpty());
        QVERIFY(!lower.isEmpty());
        QVERIFY(upper.center().x() > lower.center().x());
        QVERIFY(std::abs(upper.width() - upper.height()) <= 1); // round, not a bar
    }

    void dateNumbers_data() {
        QTest::addColumn<int>("day");
        for (int day = 1; day <= 31; ++day)
            QTest::newRow(qPrintable(QStringLiteral("day %1").arg(day))) << day;
    }
    // Crisp white on black; one digit centred, two digits across the whole width.
    void dateNumbers() {
        QFETCH(int, day);
        const QImage image = sprite(QStringLiteral("clock_window/Days_%1.bmp").arg(day));
        QVERIFY(allPixels(image, image.rect(), [](QRgb c) { return c == black || c == white; }));
        const QRect ink = boundsOf(image, [](QRgb c) { return c == white; });
        QVERIFY(!ink.isEmpty());
        if (day < 10) {
            const int leftMargin = ink.left();
            const int rightMargin = image.width() - 1 - ink.right();
            QVERIFY2(
                std::abs(leftMargin - rightMargin) <= 1,
                qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
        } else {
            QVERIFY2(ink.width() >= image.width() - 1, qPrintable(QString::number(ink.width())));
        }
    }

    void numbersAndWeekdaysShareABaseline() {
        const int numbersBottom = boundsOf(sprite("clock_window/Days_10.bmp"), [](QRgb c) {
                                      return c == white;
                                  }).bottom();
        for (int day = 0; day <= 6; ++day) {
            const QImage name = sprite(QStringLiteral("clock_window/Week_Count_%1.bmp").arg(day));
            QCOMPARE(boundsOf(name, [](QRgb c) { return c == white; }).bottom(), numbersBottom);
        }
    }

    void weekdaysAreWhiteOnBlackAndDistinct() {
        QList<QImage> names;
        for (int day = 0; day <= 6; ++day) {
            const QImage name = sprite(QStringLiteral("clock_window/Week_Count_%1.bmp").arg(day));
            QVERIFY(allPixels(name, name.rect(), [](QRgb c) { return c == black || c == white; }));
            QVERIFY(!boundsOf(name, [](QRgb c) { return c == white; }).isEmpty());
            QVERIFY2(!names.contains(name), qPrintable(QString::number(day)));
            names.append(name);
        }
    }

    void slashMovesOnePixelRightForOneDigitDays() {
        const QImage wide = sprite(QStringLiteral("clock_window/Days_Break1.bmp"));
        const QImage narrow = sprite(QStringLiteral("clock_window/Days_Break2.bmp"));
        QVERIFY(!boundsOf(wide, [](QRgb c) { return c == white; }).isEmpty());
        QVERIFY(allPixels(wide, QRect(9, 0, 1, 20), isBlack)); // nothing falls off the edge
        QVERIFY(allPixels(narrow, QRect(0, 0, 1, 20), isBlack));
        for (int y = 0; y < 20; ++y)
            for (int x = 1; x < 10; ++x)
                QCOMPARE(narrow.pixel(x, y), wide.pixel(x - 1, y));
        // A slash leans forward: its top is right of its foot.
        const QRect ink = boundsOf(wide, [](QRgb c) { return c == white; });
        int topX = -1;
        int footX = -1;
        for (int x = 0; x < 10; ++x) {
            if (topX < 0 && wide.pixel(x, ink.top()) == white)
                topX = x;
            if (footX < 0 && wide.pixel(x, ink.bottom()) == white)
                footX = x;
        }
        QVERIFY(topX > footX);
    }

    void clockBackground() {
        const QImage image = sprite(QStringLiteral("clock_window/background.bmp"));
        // Greys and blue-greys only, apart from the black field.
        QVERIFY(allPixels(image, image.rect(), [](QRgb c) {
            const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
            const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
            return high - low <= 40 && qBlue(c) >= qRed(c);
        }));
        // The time row and the date row stand on black.
        QVERIFY(allPixels(image, QRect(QPoint(8, 8), QPoint(171, 64)), isBlack));
        QVERIFY(allPixels(image, QRect(QPoint(8, 69), QPoint(97, 91)), isBlack));
        // The rule between them.
        QVERIFY(allPixels(image, QRect(QPoint(13, 68), QPoint(103, 68)),
                          [](QRgb c) { return isNeutralGrey(c) && c != black && c != white; }));
        // A raised frame: light top and left edges, dark bottom and right ones.
        QVERIFY(qGray(image.pixel(0, 50)) > qGray(image.pixel(179, 50)) + 64);
        QVERIFY(qGray(image.pixel(90, 0)) > qGray(image.pixel(90, 99)) + 64);
        QVERIFY(!allPixels(image, QRect(0, 0, 180, 8), isBlack));
        // The name plate: metal with black lettering in the field's lower right corner.
        const QRect plate(QPoint(112, 66), QPoint(170, 90));
        int lettering = 0;
        for (int y = plate.top(); y <= plate.bottom(); ++y)
            for (int x = plate.left(); x <= plate.right(); ++x)
                lettering += isBlack(image.pixel(x, y));
        QVERIFY2(lettering >= 60 && lettering <= plate.width() * plate.height() / 2,
                 qPrintable(QString::number(lettering)));
    }

    void commandButtons_data() {
        QTest::addColumn<QString>("stem");
        for (const char* stem :
             {"Left_Upper", "Left_Lower", "Right_Upper", "Right_Lower", "Com_Opt", "Com_End"})
            QTest::newRow(stem) << QStringLiteral("command_panel/") + stem;
        QTest::newRow("Ver_Ok") << QStringLiteral("about_window/Ver_Ok");
    }
    // Index 0 raised, index 1 sunken with its black caption one pixel lower.
    void commandButtons() {
        QFETCH(QString, stem);
        const QImage up = sprite(stem + "_0.bmp");
        const QImage down = sprite(stem + "_1.bmp");
        const int right = up.width() - 1;
        const int bottom = up.height() - 1;
        QVERIFY(qGray(up.pixel(0, 0)) > qGray(up.pixel(right, bottom)));
        QVERIFY(qGray(down.pixel(0, 0)) < qGray(down.pixel(right, bottom)));
        const QRect upCaption = boundsOf(up, isBlack);
        const QRect downCaption = boundsOf(down, isBlack);
        QVERIFY(!upCaption.isEmpty());
        QCOMPARE(downCaption.top(), upCaption.top() + 1);
        QCOMPARE(downCaption.size(), upCaption.size());
    }

    void commandCaptionsDiffer() {
        QList<QImage> captions;
        for (const char* stem :
             {"Left_Upper", "Left_Lower", "Right_Upper", "Right_Lower", "Com_Opt", "Com_End"}) {
            const QImage caption = sprite(QStringLiteral("command_panel/%1_0.bmp").arg(stem));
            const QImage ink = caption.copy(boundsOf(caption, isBlack));
            QVERIFY2(!captions.contains(ink), stem);
            captions.append(ink);
        }
    }

    void panelBackground() {
        const QImage image = sprite(QStringLiteral("command_panel/background.bmp"));
        QVERIFY(qGray(image.pixel(0, 55)) > qGray(image.pixel(99, 55)) + 64);
        QVERIFY(qGray(image.pixel(50, 0)) > qGray(image.pixel(50, 109)) + 64);
        // The sunken rim around the buttons: dark on its top and left, light on the others.
        QVERIFY(qGray(image.pixel(4, 55)) < qGray(image.pixel(95, 55)));
        QVERIFY(qGray(image.pixel(50, 4)) < qGray(image.pixel(50, 105)));
    }

    // Black lettering on exactly the rows of its three lines; the credit stays clear of the
    // O.K button.
    void aboutBackground() {
        const QImage image = sprite(QStringLiteral("about_window/background.bmp"));
        const auto rowHasInk = [&](int y) {
            return !allPixels(image, QRect(0, y, image.width(), 1),
                              [](QRgb c) { return !isBlack(c); });
        };
        for (int y = 0; y < image.height(); ++y) {
            const bool inLine = (y >= 6 && y <= 18) || (y >= 23 && y <= 35) || (y >= 46 && y <= 55);
            if (!inLine)
                QVERIFY2(!rowHasInk(y), qPrintable(QStringLiteral("ink on row %1").arg(y)));
        }
        for (int y : {6, 18, 23, 35})
            QVERIFY2(rowHasInk(y), qPrintable(QStringLiteral("no ink on row %1").arg(y)));
        const QRect credit = boundsOf(image.copy(0, 46, 180, 10), isBlack);
        QVERIFY(!credit.isEmpty());
        QVERIFY(credit.right() < 125);
        const QRect name = boundsOf(image.copy(0, 6, 180, 13), isBlack);
        const QRect version = boundsOf(image.copy(0, 23, 180, 13), isBlack);
        QVERIFY(std::abs(name.center().x() - 90) <= 1);
        QVERIFY(version.width() > name.width());
    }

    void iconCarriesLettering() {
        const QImage image = sprite(QStringLiteral("icon.bmp"));
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += isBrightGreen(image.pixel(x, y));
        QVERIFY2(lit >= 80, qPrintable(QString::number(lit)));
    }
};

QTEST_MAIN(Tst_Art)
#include "tst_art.moc"
