// Draws every sprite of the four windows and the program icon into the art folder:
//   build/draw_art <art folder>
#include "art_common.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QDir artRoot(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("art"));
    art::drawClockWindow(artRoot);
    art::drawCommandPanel(artRoot);
    art::drawOptionsDialog(artRoot);
    art::drawAboutWindow(artRoot);
    return 0;
}
