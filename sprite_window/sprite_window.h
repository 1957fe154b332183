#pragma once

#include "sprite_window/sprite_store.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QWidget>

// A window drawn from sprites: "Tessellon" in its title, the program icon, a size of whole layout
// units (the size of its Base sprite, whatever the screen's resolution) and its background
// sprite painted over grey. Places and sizes are in twips.
class Sprite_Window : public QWidget {
    Q_OBJECT
public:
    QSize sizeTwips() const;
    // Where the window stands as the window system reports it.
    QPoint positionTwips() const;
    // Where the window stood as of the window system's events handled so far: while a change of
    // screen is handled, where it stood before a window manager's own answer to that change.
    QPoint lastKnownPositionTwips() const;
    void moveTwips(QPoint topLeft);

protected:
    // artFolder names the window's sprites under ":/art/"; sizeUnits is the size in layout units.
    Sprite_Window(Qt::WindowFlags kind, int twipsPerPixel, const QString& artFolder,
                  QSize sizeUnits);

    int twipsPerPixel() const { return twipsPerPixel_; }
    const Sprite_Store& sprites() const { return sprites_; }
    QSize layoutUnit() const; // in twips
    // A point inside the window, such as a mouse event's position, in twips.
    QPoint toTwips(QPointF pixels) const;

    void paintEvent(QPaintEvent* event) override;

private:
    int twipsPerPixel_;
    Sprite_Store sprites_;
    Sprite background_;
};
