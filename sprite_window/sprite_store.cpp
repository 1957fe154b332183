#include "sprite_window/sprite_store.h"

#include "sprite_window/sprite_art.h"

Sprite_Store::Sprite_Store(QString folder, std::function<bool()> wantsFine)
    : folder_(std::move(folder)),
      wantsFine_(wantsFine ? std::move(wantsFine) : std::function<bool()>(screensWantFineArt)) {}

// A sprite read while every screen was plain is read again, with its 2x drawing, once a
// high-dpi screen has come.
Sprite Sprite_Store::get(const QString& name) const {
    const bool withFine = wantsFine_();
    auto found = cache_.find(name);
    if (found == cache_.end() || (withFine && !found->withFine))
        found = cache_.insert(
            name, {loadSprite(name, QStringLiteral(":/art/%1/%2.bmp").arg(folder_, name), withFine),
                   withFine});
    return found->sprite;
}

Sprite Sprite_Store::get(const QString& store, int index) const {
    return get(store + QLatin1Char('_') + QString::number(index));
}
