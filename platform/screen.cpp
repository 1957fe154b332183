#include "platform/screen.h"

#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QScreen* primary() {
    return QGuiApplication::primaryScreen();
}
} // namespace

void Qt_Screen_Info::watch(std::function<void()> changed) {
    changed_ = std::move(changed);
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, qGuiApp, [this] {
        watchPrimary();
        changed_();
    });
    watchPrimary();
}

void Qt_Screen_Info::watchPrimary() {
    QObject::disconnect(geometryWatch_);
    if (primary())
        geometryWatch_ =
            QObject::connect(primary(), &QScreen::geometryChanged, qGuiApp, [this] { changed_(); });
}

int Qt_Screen_Info::twipsPerPixel() const {
    return primary() ? twips::perPixel(primary()->logicalDotsPerInch()) : 15;
}

int Qt_Screen_Info::widthTwips() const {
    return primary() ? primary()->geometry().width() * twipsPerPixel() : 0;
}

int Qt_Screen_Info::heightTwips() const {
    return primary() ? primary()->geometry().height() * twipsPerPixel() : 0;
}
