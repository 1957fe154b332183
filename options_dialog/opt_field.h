#pragma once

#include <QComboBox>

// One of the dialog's ten text fields: an editable combo box whose choice list stays empty.
// Screen readers get it, and the line edit in it, named for its row and kind; Qt would name a
// combo box on Linux by the text it holds.
class Opt_Field : public QComboBox {
    Q_OBJECT
public:
    Opt_Field(QWidget* parent, const QString& objectName, const QString& accessibleName);
};
