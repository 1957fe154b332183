// The command panel: a brushed light-metal plate holding six captioned buttons, each drawn
// raised (normal) and sunken (under the pointer).
#include "art_common.h"

#include <array>

namespace art {

namespace {

QImage background() {
    QImage image = canvas(100, 110, Qt::black);
    brushedMetal(image, image.rect(), lightMetal, 0xc0a1u);
    const QRect outer = image.rect();
    bevelRing(image, outer, bevelWhite, bevelDark);
    bevelRing(image, outer.adjusted(1, 1, -1, -1), bevelLight, bevelGrey);
    // The buttons sit in a shallow well whose rim runs just outside them.
    bevelRing(image, outer.adjusted(4, 4, -4, -4), bevelGrey, bevelWhite);
    return image;
}

struct Command {
    const char* store;
    const char* caption;
    int width;
};

} // namespace

void drawCommandPanel(const QDir& artRoot) {
    const QString folder = QStringLiteral("command_panel/");
    save(background(), artRoot, folder + "background.bmp", 16);
    save(canvas(10, 10, Qt::white), artRoot, folder + "Base.bmp", 2);

    const QFont face = font(QStringLiteral("dejavu/DejaVuSans-Bold.ttf"), 11);
    const std::array<Command, 6> commands = {{{"Left_Upper", "Upper left", 90},
                                              {"Left_Lower", "Lower left", 90},
                                              {"Right_Upper", "Upper right", 90},
                                              {"Right_Lower", "Lower right", 90},
                                              {"Com_Opt", "Opt", 45},
                                              {"Com_End", "End", 45}}};
    quint32 seed = 0x5eedu;
    for (const Command& command : commands)
        for (int index = 0; index <= 1; ++index)
            save(metalButton(QSize(command.width, 20), QString::fromLatin1(command.caption), face,
                             index == 1, ++seed),
                 artRoot, folder + QStringLiteral("%1_%2.bmp").arg(command.store).arg(index), 16);
}

} // namespace art
