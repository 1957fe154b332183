// Draws every sprite of the four windows and the program icon into the art folder, once for
// ordinary screens and once at twice the size ("@2x") for screens of device-pixel ratio 2, and
// the desktop icons into the icon folder:
//   build/draw_art <art folder> [icon folder, default dist/icons beside the art folder]
#include "art_common.h"
#include "desktop_icons.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QDir artRoot(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("art"));
    for (const int scale : {1, 2}) {
        art::drawClockWindow(artRoot, scale);
        art::drawCommandPanel(artRoot, scale);
        art::drawOptionsDialog(artRoot, scale);
        art::drawAboutWindow(artRoot, scale);
    }
    art::drawDesktopIcons(QDir::cleanPath(argc > 2 ? QString::fromLocal8Bit(argv[2])
                                                   : artRoot.filePath("../dist/icons")));
    return 0;
}
