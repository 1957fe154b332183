#pragma once

#include <QObject>
#include <QString>

class QComboBox;

// The hour and minute fields take digits only; whatever else reaches them is corrected to "0"
// when the key comes up. largest is 23 for an hour field and 59 for a minute field.

// The character code a key press carries: the first UTF-16 unit of its text, 0 for a key that
// types nothing (arrows, Delete, a lone modifier), and the control code for Ctrl+letter
// (Ctrl+V is 22), also where the system reports the plain letter as the text.
int keyCharacterCode(const QString& text, int key, Qt::KeyboardModifiers modifiers);

// Digits and control codes (below 32: Backspace, Enter, the clipboard keys) pass; the rest,
// the blank included, is swallowed.
bool keyPassesTimeFilter(int code);

// The text a field holds once a key has come up: an invalid text becomes "0".
QString checkedTimeText(const QString& text, int largest);

// A click on the label beside a field. Left counts up by one, wrapping from largest to 0;
// right by five, modulo largest + 1; any other button leaves the text. A text that is not a
// decimal number counts as 0.
QString steppedTimeText(const QString& text, int largest, Qt::MouseButton button);

// Whether a field that receives the focus for this reason selects its text, so that the first
// digit typed replaces it: by the keyboard, when its window opens or comes back, but not where
// a click puts the caret.
bool selectsOnFocus(Qt::FocusReason reason);

// Applies the key filter and the key-release check to one field, and selects its text when it
// receives the focus (selectsOnFocus).
class Time_Field_Filter : public QObject {
    Q_OBJECT
public:
    Time_Field_Filter(QComboBox* field, int largest);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* field_;
    int largest_;
};
