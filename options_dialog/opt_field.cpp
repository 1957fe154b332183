#include "options_dialog/opt_field.h"

#include "options_dialog/opt_field_accessible.h"

#include <QLineEdit>

Opt_Field::Opt_Field(QWidget* parent, const QString& objectName, const QString& accessibleName)
    : QComboBox(parent) {
    installOptFieldAccessibility();
    setObjectName(objectName);
    setEditable(true);
    setAccessibleName(accessibleName);
    lineEdit()->setAccessibleName(accessibleName);
    // Enter would otherwise add the text to the choice list, which stays empty.
    setInsertPolicy(QComboBox::NoInsert);
}
