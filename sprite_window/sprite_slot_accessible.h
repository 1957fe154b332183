#pragma once

#include <QAccessibleWidget>

class Sprite_Slot;

// What screen readers get of a sprite slot: a picture is a graphic named by its sprite, a button
// a push button and a switch a check box (checkable, checked or not), both named by their
// tooltips.
class Sprite_Slot_Accessible : public QAccessibleWidget {
public:
    explicit Sprite_Slot_Accessible(Sprite_Slot* slot);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

private:
    const Sprite_Slot& slot() const;
};

// Lets Qt's accessibility build a Sprite_Slot_Accessible for every sprite slot; once is enough.
void installSpriteSlotAccessibility();
