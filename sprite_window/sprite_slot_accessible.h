#pragma once

#include <QAccessibleWidget>

class Sprite_Slot;

// What screen readers get of a sprite slot: a picture is a graphic named by its sprite; a
// button is a push button, a switch a check box or a radio button (checkable, checked or not),
// each named for what it does and with the action a click has: Press or Toggle.
class Sprite_Slot_Accessible : public QAccessibleWidget {
public:
    explicit Sprite_Slot_Accessible(Sprite_Slot* slot);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    Sprite_Slot& slot() const;
    // Press for a button, Toggle for a switch, none for a picture.
    QString clickAction() const;
};

// Lets Qt's accessibility build a Sprite_Slot_Accessible for every sprite slot; once is enough.
void installSpriteSlotAccessibility();
