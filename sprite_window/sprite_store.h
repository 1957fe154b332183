#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <functional>

// A picture from a window's hidden sprite store, with the name it is filed under; fine is its
// drawing for high-dpi screens (device-pixel ratio 2), null where it has none.
struct Sprite {
    QString name;
    QPixmap pixmap;
    QPixmap fine = {};
};

// The sprites of one window, read from the embedded art (":/art/<folder>/<name>.bmp").
class Sprite_Store {
public:
    // wantsFine says whether the 2x drawings are worth reading; by default, whether any screen
    // has a device-pixel ratio above 1.
    explicit Sprite_Store(QString folder, std::function<bool()> wantsFine = {});

    // The sprite, or a null pixmap under the name when the art has no such file.
    Sprite get(const QString& name) const;
    Sprite get(const QString& store, int index) const; // "Time_Count", 7 -> "Time_Count_7"

private:
    struct Loaded {
        Sprite sprite;
        bool withFine; // read while a screen wanted the 2x drawings
    };
    QString folder_;
    std::function<bool()> wantsFine_;
    mutable QHash<QString, Loaded> cache_;
};
