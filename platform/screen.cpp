#include "platform/screen.h"

#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QScreen* primary() {
    return QGuiApplication::primaryScreen();
}
} // namespace

int Qt_Screen_Info::twipsPerPixel() const {
    return primary() ? twips::perPixel(primary()->logicalDotsPerInch()) : 15;
}

int Qt_Screen_Info::widthTwips() const {
    return primary() ? primary()->geometry().width() * twipsPerPixel() : 0;
}

int Qt_Screen_Info::heightTwips() const {
    return primary() ? primary()->geometry().height() * twipsPerPixel() : 0;
}
