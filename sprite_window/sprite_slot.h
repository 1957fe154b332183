#pragma once

#include "sprite_window/sprite_store.h"

#include <QPoint>
#include <QWidget>

// An image slot: shows one sprite at its natural size and reports the mouse in twips relative
// to itself. While a button is held the slot keeps receiving moves, also outside itself.
class Sprite_Slot : public QWidget {
    Q_OBJECT
public:
    Sprite_Slot(QWidget* parent, const QString& objectName, int twipsPerPixel);

    void setSprite(const Sprite& sprite);
    const QString& spriteName() const { return sprite_.name; }
    const QPixmap& pixmap() const { return sprite_.pixmap; }

    // Places the slot at a position in twips inside its window.
    void moveTwips(int left, int top);
    int widthTwips() const;
    int heightTwips() const;
    // 0 <= x <= width and 0 <= y <= height: the borders count as inside.
    bool containsTwips(QPoint p) const;

    // What a slot is to the keyboard and to screen readers.
    enum class Control {
        Picture, // neither reaches it; its accessible name is its sprite's
        Button,  // a push button named by its tooltip
        Switch,  // a check box named by its tooltip, checked or not
    };
    // Makes the slot a control the keyboard reaches: Tab stops at it, Space emits
    // keyActivated(), and while it has the focus a dotted mark runs along the edge of its
    // picture.
    void makeFocusable(Control kind);
    Control control() const { return control_; }
    // A switch's state as screen readers get it.
    void setChecked(bool checked);
    bool isChecked() const { return checked_; }

signals:
    // button is the one that changed; buttons the ones held after the change.
    void mousePressed(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint twips);
    void mouseMoved(Qt::MouseButtons buttons, QPoint twips);
    void mouseReleased(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint twips);
    // A left press and a left release over the slot.
    void clicked();
    void keyActivated(); // Space while the slot has the focus

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint toTwips(QPointF pixels) const;

    Sprite sprite_;
    int twipsPerPixel_;
    bool leftPressedInside_ = false;
    Control control_ = Control::Picture;
    bool checked_ = false;
};
