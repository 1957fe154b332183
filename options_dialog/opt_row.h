#pragma once

#include "options_dialog/opt_controls.h"
#include "options_dialog/opt_layout.h"
#include "sprite_window/sprite_button.h"
#include "timekeeping/mdl1.h"

#include <QObject>
#include <QString>
#include <vector>

class QComboBox;
class QWidget;

// One row of the options dialog: timer 1, 2 or 3 (index 0 to 2) or the time signal (index 3).
// It makes its controls on the dialog, answers their presses and keeps the row's working
// state; the dialog places it and reads it on OK.
class Opt_Row : public QObject {
    Q_OBJECT
public:
    Opt_Row(Mdl1& m, const Opt_Controls& controls, int index, QObject* parent);

    // The sizes the layout takes from a row: a timer row gives those of its controls, the
    // time-signal row the width of its heading.
    void measure(Opt_Sizes& sizes) const;
    void place(const Opt_Row_Layout& at, int timeFieldWidth, int comboHeight);
    void load(const Settings_Record& record);

    bool isOn() const { return on_; }
    bool showsMessage() const { return message_; }
    const QString& browsedPath() const { return browsedPath_; }
    QString hourText() const; // timer rows only
    QString minuteText() const;
    QString fileText() const;
    // The fields that take the focus, in tab order: hour, minute and file, or file alone.
    std::vector<QWidget*> fields() const;
    // The switches and buttons, in tab order: on, off, message box, heading, browse, test.
    std::vector<QWidget*> switchesAndButtons() const;

private:
    bool isTimer() const { return index_ < 3; }
    // A timer row's text with its timer's number for %1, or the time signal's text.
    QString pick(const QString& timerText, const QString& signalText) const;
    void connectControls();

    void switchOn();
    void switchOff();
    void setMessage(bool on);
    void reset();
    void browse();
    void clearFile();
    void test();

    Mdl1& m_;
    const Opt_Controls& controls_;
    int index_;
    Sprite_Slot* onBox_ = nullptr;
    Sprite_Slot* offBox_ = nullptr;
    Sprite_Slot* onCaption_ = nullptr;
    Sprite_Slot* offCaption_ = nullptr;
    Sprite_Slot* messageBox_ = nullptr;
    Sprite_Slot* messageCaption_ = nullptr;
    Sprite_Slot* heading_ = nullptr;
    Sprite headingOn_;
    Sprite headingOff_;
    QComboBox* hourField_ = nullptr; // timer rows only
    Sprite_Slot* hourLabel_ = nullptr;
    QComboBox* minuteField_ = nullptr;
    Sprite_Slot* minuteLabel_ = nullptr;
    Sprite_Slot* fileLabel_ = nullptr;
    QComboBox* fileField_ = nullptr;
    Press_Button* browse_ = nullptr;
    Press_Button* test_ = nullptr;
    bool on_ = false;
    bool message_ = false;
    QString browsedPath_; // the latest file chosen by browsing
};
