#include "sprite_window/sprite_store.h"

#include "sprite_window/sprite_art.h"

Sprite_Store::Sprite_Store(QString folder) : folder_(std::move(folder)) {}

Sprite Sprite_Store::get(const QString& name) const {
    auto found = cache_.constFind(name);
    if (found == cache_.constEnd())
        found = cache_.insert(
            name, loadSprite(name, QStringLiteral(":/art/%1/%2.bmp").arg(folder_, name)));
    return *found;
}

Sprite Sprite_Store::get(const QString& store, int index) const {
    return get(store + QLatin1Char('_') + QString::number(index));
}
