/*
 * Gives Qt's accessibility a factory that wraps each Opt_Field in an interface reporting the
 * field's current text as its value.
 */
#include "options_dialog/opt_field_accessible.h"

#include "options_dialog/opt_field.h"

namespace {

QAccessibleInterface* optFieldInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("Opt_Field"))
        return new Opt_Field_Accessible(static_cast<Opt_Field*>(object));
    // Null leaves other classes to the remaining factories.
    return nullptr;
}

} // namespace

Opt_Field_Accessible::Opt_Field_Accessible(Opt_Field* field)
    : QAccessibleWidget(field, QAccessible::ComboBox) {}

QString Opt_Field_Accessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return static_cast<const Opt_Field*>(widget())->currentText();
    return QAccessibleWidget::text(t);
}

void installOptFieldAccessibility() {
    // A static local is initialised once, so constructing further fields installs no second
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(optFieldInterface);
        return true;
    }();
    (void)installed;
}
