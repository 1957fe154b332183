// The command panel: a brushed light-metal plate holding six captioned buttons, each drawn
// raised (normal) and sunken (under the pointer).
#include "art_common.h"

#include <array>

namespace art {

namespace {

// Rectangles stay in 1x pixels and the scale is passed along separately; only the canvas size is
// multiplied here.
QImage background(int scale) {
    QImage image = canvas(100 * scale, 110 * scale, Qt::black);
    const QRect outer(0, 0, 100, 110);
    brushedMetal(image, outer, lightMetal, 0xc0a1u, scale);
    bevelRing(image, outer, bevelWhite, bevelDark, scale);
    bevelRing(image, outer.adjusted(1, 1, -1, -1), bevelLight, bevelGrey, scale);
    // The buttons sit in a shallow well whose rim runs just outside them.
    bevelRing(image, outer.adjusted(4, 4, -4, -4), bevelGrey, bevelWhite, scale);
    return image;
}

// The file name stem, the Latin-1 text drawn on the button, and the width in 1x pixels; the height
// is 20 for all.
struct Command {
    const char* store;
    const char* caption;
    int width;
};

} // namespace

void drawCommandPanel(const QDir& artRoot, int scale) {
    const auto put = [&](const QImage& image, const QString& name, int maxColours) {
        save(image, artRoot, atScale(QStringLiteral("command_panel/") + name, scale), maxColours);
    };
    put(background(scale), "background.bmp", 16);
    put(canvas(10 * scale, 10 * scale, Qt::white), "Base.bmp", 2);

    const QString face = QStringLiteral("dejavu/DejaVuSans-Bold.ttf");
    // Four rows of 90 and one of 45 + 45, each 20 high, fill 90 by 100, which leaves 5 pixels on
    // every side of the 100 by 110 plate, just inside the rim at 4.
    const std::array<Command, 6> commands = {{{"Left_Upper", "Upper left", 90},
                                              {"Left_Lower", "Lower left", 90},
                                              {"Right_Upper", "Upper right", 90},
                                              {"Right_Lower", "Lower right", 90},
                                              {"Com_Opt", "Opt", 45},
                                              {"Com_End", "End", 45}}};
    // Restarts on every call, so a button gets the same seed at each scale; inserting or
    // reordering commands changes the seeds of those after it.
    quint32 seed = 0x5eedu;
    // Index 1 is the sunken picture, so "Com_Opt" yields Com_Opt_0.bmp and Com_Opt_1.bmp.
    for (const Command& command : commands)
        for (int index = 0; index <= 1; ++index)
            put(metalButton(QSize(command.width, 20), QString::fromLatin1(command.caption), face,
                            11, index == 1, ++seed, true, scale),
                QStringLiteral("%1_%2.bmp").arg(command.store).arg(index), 16);
}

} // namespace art
