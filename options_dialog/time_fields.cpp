/*
 * Keeps the hour and minute fields within range in two steps. A key press that carries neither a
 * digit nor a control code is swallowed, and on key release a text that is still invalid, such as
 * a pasted word or "99", becomes "0". Label presses bypass both steps: steppedTimeText works out
 * the new text from the old one.
 */
#include "options_dialog/time_fields.h"

#include "options_dialog/time_text.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

int keyCharacterCode(const QString& text, int key, Qt::KeyboardModifiers modifiers) {
    const bool controlOnly =
        (modifiers & Qt::ControlModifier) && !(modifiers & (Qt::AltModifier | Qt::MetaModifier));
    // With Alt held as well the text decides, since AltGr can arrive as Ctrl+Alt.
    if (controlOnly && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (text.isEmpty())
        return 0;
    return text.at(0).unicode();
}

bool keyPassesTimeFilter(int code) {
    return code < 32 || (code >= '0' && code <= '9');
}

QString checkedTimeText(const QString& text, int largest) {
    return isValidTimeText(text, largest) ? text : QStringLiteral("0");
}

QString steppedTimeText(const QString& text, int largest, Qt::MouseButton button) {
    bool isNumber = false;
    int value = text.toInt(&isNumber);
    if (!isNumber)
        value = 0;
    if (button == Qt::LeftButton)
        return QString::number(value == largest ? 0 : value + 1);
    if (button == Qt::RightButton) {
        // Five up modulo largest + 1 for the values a checked field holds.
        const int wrapFrom = largest - 4;
        // With largest 23, wrapFrom is 19: 18 gives 23, 19 gives 0 and 23 gives 4.
        return QString::number(value >= wrapFrom ? value - wrapFrom : value + 5);
    }
    return text;
}

// The field must be editable, because eventFilter uses its line edit. As parent, it also deletes
// the filter.
Time_Field_Filter::Time_Field_Filter(QComboBox* field, int largest)
    : QObject(field), field_(field), largest_(largest) {
    // An editable combo box takes the keys itself and hands them to its line edit.
    field->installEventFilter(this);
}

bool selectsOnFocus(Qt::FocusReason reason) {
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
}

bool Time_Field_Filter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn &&
        selectsOnFocus(static_cast<QFocusEvent*>(event)->reason()))
        field_->lineEdit()->selectAll();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the field; arrows and Delete carry code 0 and pass.
        return !keyPassesTimeFilter(keyCharacterCode(key->text(), key->key(), key->modifiers()));
    }
    if (event->type() == QEvent::KeyRelease) {
        // Writing an accepted text back would change nothing but the caret: leave it.
        const QString text = field_->currentText();
        const QString checked = checkedTimeText(text, largest_);
        if (checked != text)
            field_->setEditText(checked);
    }
    return QObject::eventFilter(watched, event);
}
