#include "sprite_window/sprite_slot_accessible.h"

#include "sprite_window/sprite_slot.h"

namespace {

QAccessibleInterface* spriteSlotInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("Sprite_Slot"))
        return new Sprite_Slot_Accessible(static_cast<Sprite_Slot*>(object));
    return nullptr;
}

} // namespace

Sprite_Slot_Accessible::Sprite_Slot_Accessible(Sprite_Slot* slot) : QAccessibleWidget(slot) {}

const Sprite_Slot& Sprite_Slot_Accessible::slot() const {
    return *static_cast<const Sprite_Slot*>(widget());
}

QAccessible::Role Sprite_Slot_Accessible::role() const {
    switch (slot().control()) {
    case Sprite_Slot::Control::Button:
        return QAccessible::Button;
    case Sprite_Slot::Control::Switch:
        return QAccessible::CheckBox;
    case Sprite_Slot::Control::Picture:
        break;
    }
    return QAccessible::Graphic;
}

QAccessible::State Sprite_Slot_Accessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (slot().control() == Sprite_Slot::Control::Switch) {
        state.checkable = true;
        state.checked = slot().isChecked();
    }
    return state;
}

QString Sprite_Slot_Accessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && slot().control() != Sprite_Slot::Control::Picture &&
        !slot().toolTip().isEmpty())
        return slot().toolTip();
    return QAccessibleWidget::text(t);
}

void installSpriteSlotAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(spriteSlotInterface);
        return true;
    }();
    (void)installed;
}
