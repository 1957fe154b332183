/*
 * Turns the mouse and activation signals of slots into button behaviour: both classes swap their
 * slots' sprites and emit triggered(), leaving the command to whoever connects to it. A
 * Press_Button is its slot's child and is deleted with it, whereas Hover_Buttons only holds
 * pointers, so its slots must outlive its use of them.
 */
#include "sprite_window/sprite_button.h"

Press_Button::Press_Button(Sprite_Slot* slot, Sprite up, Sprite down, const QString& name)
    : QObject(slot), slot_(slot), up_(std::move(up)), down_(std::move(down)) {
    slot_->makeControl(Sprite_Slot::Control::Button, name);
    slot_->makeFocusable();
    // The keyboard's way goes straight to triggered(), without showing the down sprite.
    connect(slot, &Sprite_Slot::activated, this, &Press_Button::triggered);
    connect(slot, &Sprite_Slot::mousePressed, this,
            [this](Qt::MouseButton button, Qt::MouseButtons, QPoint) {
                if (button == Qt::LeftButton)
                    showDown();
            });
    connect(slot, &Sprite_Slot::mouseMoved, this, [this](Qt::MouseButtons buttons, QPoint at) {
        if (!(buttons & Qt::LeftButton))
            return;
        if (slot_->containsTwips(at))
            showDown();
        else
            showUp();
    });
    connect(slot, &Sprite_Slot::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::MouseButtons, QPoint at) {
                if (button == Qt::LeftButton && slot_->containsTwips(at))
                    emit triggered();
            });
}

void Press_Button::showUp() {
    slot_->setSprite(up_);
}

void Press_Button::showDown() {
    slot_->setSprite(down_);
}

Hover_Buttons::Hover_Buttons(std::vector<Button> buttons, QObject* parent)
    : QObject(parent), buttons_(std::move(buttons)) {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        Sprite_Slot* slot = buttons_[i].slot;
        // Without tracking, Qt sends moves only while a mouse button is held, and hovering would
        // highlight nothing.
        slot->setMouseTracking(true);
        connect(slot, &Sprite_Slot::activated, this, [this, i] { emit triggered(i); });
        connect(slot, &Sprite_Slot::mouseMoved, this,
                [this, i](Qt::MouseButtons, QPoint) { highlight(i); });
        connect(slot, &Sprite_Slot::mouseReleased, this,
                [this, i, slot](Qt::MouseButton, Qt::MouseButtons, QPoint at) {
                    // Qt sends the release to the slot that was pressed, even when the pointer has
                    // since left it.
                    if (slot->containsTwips(at))
                        emit triggered(i);
                });
    }
}

void Hover_Buttons::highlight(int index) {
    highlighted_ = index;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        const Button& b = buttons_[i];
        const Sprite& wanted = i == index ? b.highlighted : b.normal;
        // Moves call this over and over; going from button 0 to 2 sets just those two slots.
        if (b.slot->spriteName() != wanted.name)
            b.slot->setSprite(wanted);
    }
}
