/*
 * Describes sprite slots to screen readers. Once the factory is installed, Qt calls it for an
 * object's interface, which reads the slot's kind, name and checked state afresh at each query and
 * keeps no copy. An action travels the other way, through doAction to the slot's activate(), and
 * so ends in the same signal as the Space key.
 */
#include "sprite_window/sprite_slot_accessible.h"

#include "sprite_window/sprite_slot.h"

namespace {

QAccessibleInterface* spriteSlotInterface(const QString& className, QObject* object) {
    // The cast relies on this name test; a nullptr leaves the object to Qt's other factories.
    if (className == QLatin1String("Sprite_Slot"))
        return new Sprite_Slot_Accessible(static_cast<Sprite_Slot*>(object));
    return nullptr;
}

bool isSwitch(Sprite_Slot::Control kind) {
    return kind == Sprite_Slot::Control::Check_Box || kind == Sprite_Slot::Control::Radio_Button;
}

} // namespace

Sprite_Slot_Accessible::Sprite_Slot_Accessible(Sprite_Slot* slot) : QAccessibleWidget(slot) {}

Sprite_Slot& Sprite_Slot_Accessible::slot() const {
    // The cast holds because the constructor accepts nothing but a Sprite_Slot.
    return *static_cast<Sprite_Slot*>(widget());
}

QAccessible::Role Sprite_Slot_Accessible::role() const {
    switch (slot().control()) {
    case Sprite_Slot::Control::Button:
        return QAccessible::Button;
    case Sprite_Slot::Control::Check_Box:
        return QAccessible::CheckBox;
    case Sprite_Slot::Control::Radio_Button:
        return QAccessible::RadioButton;
    case Sprite_Slot::Control::Picture:
        break;
    }
    return QAccessible::Graphic;
}

QAccessible::State Sprite_Slot_Accessible::state() const {
    // Starts from the widget's own state, so that focus and visibility are still reported.
    QAccessible::State state = QAccessibleWidget::state();
    if (isSwitch(slot().control())) {
        state.checkable = true;
        state.checked = slot().isChecked();
    }
    return state;
}

QString Sprite_Slot_Accessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return slot().control() == Sprite_Slot::Control::Picture ? slot().spriteName()
                                                                 : slot().controlName();
    return QAccessibleWidget::text(t);
}

// actionNames offers this name and doAction compares against it, so a new kind of control gets its
// action here. A picture has none and gives an empty string.
QString Sprite_Slot_Accessible::clickAction() const {
    const Sprite_Slot::Control kind = slot().control();
    if (kind == Sprite_Slot::Control::Button)
        return pressAction();
    if (isSwitch(kind))
        return toggleAction();
    return QString();
}

QStringList Sprite_Slot_Accessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (const QString click = clickAction(); !click.isEmpty())
        names.prepend(click);
    return names;
}

void Sprite_Slot_Accessible::doAction(const QString& actionName) {
    // For a picture clickAction() is empty too, and without the first test an empty name would
    // activate it.
    if (!actionName.isEmpty() && actionName == clickAction())
        slot().activate();
    else
        QAccessibleWidget::doAction(actionName);
}

void installSpriteSlotAccessibility() {
    // The initialiser runs on the first call only, so each slot's constructor can call this.
    static const bool installed = [] {
        QAccessible::installFactory(spriteSlotInterface);
        return true;
    }();
    (void)installed;
}
