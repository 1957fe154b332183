#pragma once

#include <QAccessibleWidget>

class Opt_Field;

// What screen readers get of an options field: a combo box named for its row and kind, whose
// value is its text; its line edit, Qt's own editable text, is its one child.
class Opt_Field_Accessible : public QAccessibleWidget {
public:
    explicit Opt_Field_Accessible(Opt_Field* field);

    QString text(QAccessible::Text t) const override;
};

// Lets Qt's accessibility build an Opt_Field_Accessible for every field; once is enough.
void installOptFieldAccessibility();
