#pragma once

#include "sprite_window/sprite_store.h"

#include <QPoint>
#include <QWidget>
#include <optional>

// An image slot: shows one sprite at its natural size and reports the mouse in twips relative
// to itself. While a button is held the slot keeps receiving moves, also outside itself.
class Sprite_Slot : public QWidget {
    Q_OBJECT
public:
    Sprite_Slot(QWidget* parent, const QString& objectName, int twipsPerPixel);

    enum class Paint {
        Later, // from the event loop, together with whatever else changed by then
        Now,   // before setSprite returns: no second pass through the event loop. Painted
               // straight into the window, for a slot that nothing in its window lies over
    };
    // Shows another sprite. The sprite already shown again changes nothing.
    void setSprite(const Sprite& sprite, Paint when = Paint::Later);
    const QString& spriteName() const { return sprite_.name; }
    const QPixmap& pixmap() const { return sprite_.pixmap; }
    // The slot's top left corner in its window's pixels, for a picture of the slot's size put
    // straight onto the screen over it: only where the slot stands unscaled in its exposed window
    // and draws nothing of its own over its sprite (no focus mark). The slot's sprite and the
    // window's backing store know nothing of such a picture: the caller gives the slot that
    // sprite later, which paints it into the backing store too.
    std::optional<QPoint> straightPaintCorner() const;

    // Places the slot at a position in twips inside its window.
    void moveTwips(int left, int top);
    int widthTwips() const;
    int heightTwips() const;
    // 0 <= x <= width and 0 <= y <= height: the borders count as inside.
    bool containsTwips(QPoint p) const;

    // What a slot is to screen readers.
    enum class Control {
        Picture,      // a graphic named by its sprite
        Button,       // a push button with a Press action
        Check_Box,    // checked or not, with a Toggle action
        Radio_Button, // one half of an on/off pair, checked or not, with a Toggle action
    };
    // Makes the slot a control named `name` for screen readers; its action emits activated().
    void makeControl(Control kind, const QString& name);
    Control control() const { return control_; }
    const QString& controlName() const { return controlName_; }
    // Tab stops at the slot, Space on it emits activated(), and while it has the focus a dotted
    // mark runs along the edge of its picture.
    void makeFocusable();
    // A check box's or radio button's state as screen readers get it.
    void setChecked(bool checked);
    bool isChecked() const { return checked_; }
    // What Space does: emits activated().
    void activate();

signals:
    // button is the one that changed; buttons the ones held after the change. A press also
    // gives the pointer's screen position, pixels.
    void mousePressed(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint twips,
                      QPointF screenPixels);
    void mouseMoved(Qt::MouseButtons buttons, QPoint twips);
    void mouseReleased(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint twips);
    // A left press and a left release over the slot.
    void clicked();
    // Space while the slot has the focus, or a screen reader's Press or Toggle.
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint toTwips(QPointF pixels) const;
    bool paintIntoWindow();
    bool drawsOnlyItsSprite() const;

    Sprite sprite_;
    int twipsPerPixel_;
    bool leftPressedInside_ = false;
    Control control_ = Control::Picture;
    QString controlName_;
    bool checked_ = false;
};
