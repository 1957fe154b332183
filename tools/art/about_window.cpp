// The about window: a brushed light-metal plate engraved with the product name, the version and
// a credit, and its O.K button.
#include "art_common.h"

namespace art {

namespace {

const QRgb black = qRgb(0, 0, 0);

// Lettering as large as fits the box (1x), standing on its bottom row; centred in the window,
// or starting at the box's left edge. At scale 2 the face is twice the size that fits at 1x.
enum class Align { Centre, Left };
void engrave(QImage& image, const QString& fontFile, const QString& text, const QRect& box,
             Align align, int scale) {
    const QFont fitted = fittedFont(fontFile, text, box.size());
    const Ink ink = textInk(font(fontFile, fitted.pixelSize() * scale), text);
    const int x =
        align == Align::Centre ? (image.width() - ink.bounds.width()) / 2 : box.left() * scale;
    stamp(image, ink, QPoint(x, (box.bottom() + 1) * scale - ink.bounds.height()), black);
}

QImage background(int scale) {
    QImage image = canvas(180 * scale, 60 * scale, Qt::black);
    const QRect outer(0, 0, 180, 60);
    brushedMetal(image, outer, lightMetal, 0xab0u, scale);
    bevelRing(image, outer, bevelWhite, bevelDark, scale);
    bevelRing(image, outer.adjusted(1, 1, -1, -1), bevelLight, bevelGrey, scale);
    engrave(image, QStringLiteral("liberation2/LiberationSerif-Regular.ttf"),
            QStringLiteral("<Tessellon>"), QRect(QPoint(8, 6), QPoint(171, 18)), Align::Centre,
            scale);
    engrave(image, QStringLiteral("dejavu/DejaVuSerif-Bold.ttf"), QStringLiteral("Version1.53"),
            QRect(QPoint(8, 23), QPoint(171, 35)), Align::Centre, scale);
    engrave(image, QStringLiteral("liberation2/LiberationSerif-Bold.ttf"),
            QStringLiteral("Made by the Tessellon team"), QRect(QPoint(7, 46), QPoint(115, 55)),
            Align::Left, scale);
    return image;
}

} // namespace

void drawAboutWindow(const QDir& artRoot, int scale) {
    const auto put = [&](const QImage& image, const QString& name, int maxColours) {
        save(image, artRoot, atScale(QStringLiteral("about_window/") + name, scale), maxColours);
    };
    put(background(scale), "background.bmp", 16);
    put(canvas(10 * scale, 10 * scale, Qt::white), "Base.bmp", 2);
    const QString face = QStringLiteral("dejavu/DejaVuSans-Bold.ttf");
    for (int index = 0; index <= 1; ++index)
        put(metalButton(QSize(50, 15), QStringLiteral("O.K"), face, 10, index == 1, 0x0c0u, false,
                        scale),
            QStringLiteral("Ver_Ok_%1.bmp").arg(index), 16);
}

} // namespace art
