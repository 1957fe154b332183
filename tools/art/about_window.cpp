// The about window: a brushed light-metal plate engraved with the product name, the version and
// a credit, and its O.K button.
#include "art_common.h"

namespace art {

namespace {

const QRgb black = qRgb(0, 0, 0);

// Lettering as large as fits the box, standing on its bottom row; centred in the window, or
// starting at the box's left edge.
enum class Align { Centre, Left };
void engrave(QImage& image, const QString& fontFile, const QString& text, const QRect& box,
             Align align) {
    const QFont face = fittedFont(fontFile, text, box.size());
    const Ink ink = textInk(face, text);
    const int x = align == Align::Centre ? (image.width() - ink.bounds.width()) / 2 : box.left();
    stamp(image, ink, QPoint(x, box.bottom() - ink.bounds.height() + 1), black);
}

QImage background() {
    QImage image = canvas(180, 60, Qt::black);
    brushedMetal(image, image.rect(), lightMetal, 0xab0u);
    const QRect outer = image.rect();
    bevelRing(image, outer, bevelWhite, bevelDark);
    bevelRing(image, outer.adjusted(1, 1, -1, -1), bevelLight, bevelGrey);
    engrave(image, QStringLiteral("liberation2/LiberationSerif-Regular.ttf"),
            QStringLiteral("<Tessellon>"), QRect(QPoint(8, 6), QPoint(171, 18)), Align::Centre);
    engrave(image, QStringLiteral("dejavu/DejaVuSerif-Bold.ttf"), QStringLiteral("Version1.53"),
            QRect(QPoint(8, 23), QPoint(171, 35)), Align::Centre);
    engrave(image, QStringLiteral("liberation2/LiberationSerif-Bold.ttf"),
            QStringLiteral("Made by the Tessellon team"), QRect(QPoint(7, 46), QPoint(115, 55)),
            Align::Left);
    return image;
}

} // namespace

void drawAboutWindow(const QDir& artRoot) {
    const QString folder = QStringLiteral("about_window/");
    save(background(), artRoot, folder + "background.bmp", 16);
    save(canvas(10, 10, Qt::white), artRoot, folder + "Base.bmp", 2);
    const QFont face = font(QStringLiteral("dejavu/DejaVuSans-Bold.ttf"), 10);
    for (int index = 0; index <= 1; ++index)
        save(metalButton(QSize(50, 15), QStringLiteral("O.K"), face, index == 1, 0x0c0u, false),
             artRoot, folder + QStringLiteral("Ver_Ok_%1.bmp").arg(index), 16);
}

} // namespace art
