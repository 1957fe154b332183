/*
 * Turns Qt's screens into rectangles in twips and reports when they change. Scale and geometry are
 * read from Qt at each call and not kept. The stored state is the callback and one geometry
 * connection per screen, renewed before the callback runs when a screen comes, goes or becomes the
 * primary one.
 */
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
    const auto rewatch = [this] {
        watchEachScreen();
        changed_();
    };
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, qGuiApp, rewatch);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, rewatch);
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, rewatch);
    watchEachScreen();
}

void Qt_Screen_Info::watchEachScreen() {
    // A screen that stays would otherwise gain a second connection and report each move twice.
    for (const QMetaObject::Connection& watch : geometryWatches_)
        QObject::disconnect(watch);
    geometryWatches_.clear();
    for (QScreen* screen : QGuiApplication::screens())
        geometryWatches_ << QObject::connect(screen, &QScreen::geometryChanged, qGuiApp,
                                             [this] { changed_(); });
}

int Qt_Screen_Info::twipsPerPixel() const {
    // 15 is the scale at 96 dpi: 1440 twips to the inch / 96.
    return primary() ? twips::perPixel(primary()->logicalDotsPerInch()) : 15;
}

Monitors Qt_Screen_Info::monitorsTwips() const {
    const int perPixel = twipsPerPixel();
    const auto inTwips = [perPixel](const QScreen* screen) {
        const QRect pixels = screen->geometry();
        return QRect(pixels.x() * perPixel, pixels.y() * perPixel, pixels.width() * perPixel,
                     pixels.height() * perPixel);
    };
    Monitors monitors;
    // The primary goes in even when its geometry is empty, to keep the first place.
    if (primary())
        monitors << inTwips(primary());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary() && !screen->geometry().isEmpty())
            monitors << inTwips(screen);
    }
    if (monitors.isEmpty())
        monitors << QRect(0, 0, 0, 0);
    return monitors;
}
