// Draws every sprite of the four windows and the program icon into the art folder, and the
// desktop icons into the icon folder:
//   build/draw_art <art folder> [icon folder, default dist/icons beside the art folder]
#include "art_common.h"
#include "desktop_icons.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QDir artRoot(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("art"));
    art::drawClockWindow(artRoot);
    art::drawCommandPanel(artRoot);
    art::drawOptionsDialog(artRoot);
    art::drawAboutWindow(artRoot);
    art::drawDesktopIcons(QDir::cleanPath(argc > 2 ? QString::fromLocal8Bit(argv[2])
                                                   : artRoot.filePath("../dist/icons")));
    return 0;
}
