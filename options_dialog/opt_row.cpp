/*
 * Builds one row of the dialog and turns presses on its controls into changes of the row's
 * switches, texts and sound player. The constructor makes the controls and then connects them;
 * measure hands their sizes to the layout, place takes the positions back, and load fills in the
 * stored settings. Presses, load and reset all go through switchOn, switchOff and setMessage, so
 * pictures, checked states and the two flags change together. The time and file texts are kept in
 * the combo boxes alone and read from there. Browsing and clearing also act on the player that the
 * test button sounds.
 */
#include "options_dialog/opt_row.h"

#include "options_dialog/time_fields.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/sound_player.h"
#include "platform/twips.h"

#include <QComboBox>

namespace {

// Sprite names carry the row number on the timer rows and "TimeSig" on the signal row.
QString rowSpriteName(int index, const char* timerPattern, const char* signalName) {
    // Index 0 with "Tmr%1_On" gives "Tmr1_On"; index 3 ignores the pattern and takes the signal's
    // name as it is.
    return index < 3 ? QString::fromLatin1(timerPattern).arg(index + 1)
                     : QString::fromLatin1(signalName);
}

} // namespace

// The row keeps references to m and controls, so both must outlive it. The index must be 0 to 3,
// as it also picks the row's player and its entries in the settings record. On the signal row the
// hour and minute pointers stay null, so code that touches them has to ask isTimer first.
Opt_Row::Opt_Row(Mdl1& m, const Opt_Controls& controls, int index, QObject* parent)
    : QObject(parent), m_(m), controls_(controls), index_(index) {
    const Opt_Controls& c = controls;
    // The signal row counts as number 4 here: its boxes are Chk4_On and Chk4_Off and its file
    // field Cmb_File4, while its captions and heading take TimeSig names.
    const QString n = QString::number(index + 1);
    const QSize caption = isTimer() ? QSize(72, 12) : QSize(84, 12);
    // The texts are the originals, translated under an English locale. A control's accessible
    // name says which row it belongs to; its tooltip is its description as well.
    const QString messageTip = tr("ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示");

    // The boxes start with a blankLike sprite; their real pictures come from switchOn, switchOff
    // and setMessage, which load calls.
    onBox_ = c.newSlot(QStringLiteral("Chk%1_On").arg(n), blankLike(c.chkUp()),
                       pick(tr("Timer(%1)をｵﾝ"), tr("Time signalをｵﾝ")));
    offBox_ = c.newSlot(QStringLiteral("Chk%1_Off").arg(n), blankLike(c.chkUp()),
                        pick(tr("Timer(%1)をｵﾌ"), tr("Time signalをｵﾌ")));
    const QString onName = rowSpriteName(index, "Tmr%1_On", "TimeSig_On");
    // A caption borrows the tooltip of its box, since a press on either does the same thing.
    onCaption_ = c.newSlot(onName, c.sprite(onName, caption), onBox_->toolTip());
    const QString offName = rowSpriteName(index, "Tmr%1_Off", "TimeSig_Off");
    offCaption_ = c.newSlot(offName, c.sprite(offName, caption), offBox_->toolTip());
    messageBox_ = c.newSlot(QStringLiteral("Opt%1_Base").arg(n), blankLike(c.optUp()), messageTip);
    messageCaption_ = c.newSlot(QStringLiteral("Message%1").arg(n),
                                c.sprite(QStringLiteral("Message"), {64, 12}), messageTip);
    onBox_->makeControl(
        Sprite_Slot::Control::Radio_Button,
        pick(tr("Timer(%1)をｵﾝ", "accessible name"), tr("Time signalをｵﾝ", "accessible name")));
    offBox_->makeControl(
        Sprite_Slot::Control::Radio_Button,
        pick(tr("Timer(%1)をｵﾌ", "accessible name"), tr("Time signalをｵﾌ", "accessible name")));
    messageBox_->makeControl(
        Sprite_Slot::Control::Check_Box,
        pick(tr("Timer(%1): ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示"), tr("Time signal: ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示")));

    const QSize headingSize = isTimer() ? QSize(48, 12) : QSize(60, 12);
    // Both heading pictures are fetched once and kept, because the heading changes with every
    // switch between on and off.
    headingOn_ = c.sprite(rowSpriteName(index, "Tmr%1_For", "TimeSig_For"), headingSize);
    headingOff_ = c.sprite(rowSpriteName(index, "Tmr%1_Los", "TimeSig_Los"), headingSize);
    heading_ = c.newSlot(rowSpriteName(index, "Tmr%1_Base", "TimeSig_Base"), blankLike(headingOn_),
                         pick(tr("Timer(%1)の設定を初期化"), tr("Time signalの設定を初期化")));
    heading_->makeControl(Sprite_Slot::Control::Button,
                          pick(tr("Timer(%1)の設定を初期化", "accessible name"),
                               tr("Time signalの設定を初期化", "accessible name")));

    const QString steppingTip = tr("左ｸﾘｯｸで､+1。右ｸﾘｯｸで､+5");
    if (isTimer()) {
        hourField_ = c.newField(QStringLiteral("Cmb_Hur%1").arg(n), pick(tr("Timer(%1) Hour"), {}));
        hourLabel_ = c.newSlot(QStringLiteral("Hour%1").arg(n),
                               c.sprite(QStringLiteral("Hour"), {36, 12}), steppingTip);
        minuteField_ =
            c.newField(QStringLiteral("Cmb_Min%1").arg(n), pick(tr("Timer(%1) Minute"), {}));
        minuteLabel_ = c.newSlot(QStringLiteral("Minute%1").arg(n),
                                 c.sprite(QStringLiteral("Minute"), {48, 12}), steppingTip);
        // Each filter is a child of its field and goes with it, so no pointer is kept. The limits
        // 23 and 59 must match those given to stepOnPress in connectControls.
        new Time_Field_Filter(hourField_, 23);
        new Time_Field_Filter(minuteField_, 59);
    }
    fileLabel_ = c.newSlot(QStringLiteral("File%1").arg(n),
                           c.sprite(QStringLiteral("File"), {28, 12}), tr("左ｸﾘｯｸで､ﾌｧｲﾙ名をｸﾘｱ"));
    fileField_ = c.newField(QStringLiteral("Cmb_File%1").arg(n),
                            pick(tr("Timer(%1) File"), tr("Time signal File")));
    const Sprite inputUp = c.sprite(QStringLiteral("Input_Up"), {28, 14});
    browse_ = new Press_Button(
        c.newSlot(QStringLiteral("Input_Base%1").arg(n), blankLike(inputUp),
                  pick(tr("Timer(%1)のﾌｧｲﾙ名を入力"), tr("Time signalのﾌｧｲﾙ名を入力"))),
        inputUp, c.sprite(QStringLiteral("Input_Dw"), {28, 14}),
        pick(tr("Timer(%1)のﾌｧｲﾙ名を入力", "accessible name"),
             tr("Time signalのﾌｧｲﾙ名を入力", "accessible name")));
    const Sprite testUp = c.sprite(QStringLiteral("Test_Up"), {28, 14});
    test_ = new Press_Button(
        c.newSlot(QStringLiteral("Test_Base%1").arg(n), blankLike(testUp),
                  pick(tr("Timer(%1)のﾃｽﾄ"), tr("Time signalのﾃｽﾄ"))),
        testUp, c.sprite(QStringLiteral("Test_Dw"), {28, 14}),
        pick(tr("Timer(%1)のﾃｽﾄ", "accessible name"), tr("Time signalのﾃｽﾄ", "accessible name")));
    browse_->showUp();
    test_->showUp();
    // Comes last, because it connects the controls through the pointers set above.
    connectControls();
}

// Both texts are built before the choice is made, so a control that exists only on timer rows
// passes {} for the signal. Only the timer text has a %1 to fill: index 0 shows as 1.
QString Opt_Row::pick(const QString& timerText, const QString& signalText) const {
    return isTimer() ? timerText.arg(index_ + 1) : signalText;
}

void Opt_Row::connectControls() {
    // The inner lambda takes no argument and so drops the mouse button that the signal carries:
    // left, right and middle presses all run the action.
    const auto onAnyPress = [this](Sprite_Slot* slot, void (Opt_Row::*action)()) {
        connect(slot, &Sprite_Slot::mousePressed, this, [this, action] { (this->*action)(); });
    };
    // Space on a focused switch, or a screen reader's action, works as a press on it.
    for (Sprite_Slot* control : {onBox_, offBox_, messageBox_, heading_})
        control->makeFocusable();
    connect(onBox_, &Sprite_Slot::activated, this, &Opt_Row::switchOn);
    connect(offBox_, &Sprite_Slot::activated, this, &Opt_Row::switchOff);
    connect(heading_, &Sprite_Slot::activated, this, &Opt_Row::reset);
    onAnyPress(onBox_, &Opt_Row::switchOn);
    onAnyPress(onCaption_, &Opt_Row::switchOn);
    onAnyPress(offBox_, &Opt_Row::switchOff);
    onAnyPress(offCaption_, &Opt_Row::switchOff);
    // The new state is worked out from message_ at the moment of the press, so the box, its
    // caption and the keyboard can share one handler.
    const auto toggleMessage = [this] { setMessage(!message_); };
    connect(messageBox_, &Sprite_Slot::mousePressed, this, toggleMessage);
    connect(messageBox_, &Sprite_Slot::activated, this, toggleMessage);
    connect(messageCaption_, &Sprite_Slot::mousePressed, this, toggleMessage);
    // A timer's heading resets at once; the time signal's only on a whole click.
    if (isTimer())
        onAnyPress(heading_, &Opt_Row::reset);
    else
        connect(heading_, &Sprite_Slot::clicked, this, &Opt_Row::reset);

    if (isTimer()) {
        // The inner lambda copies field and largest, because it runs long after these parameters
        // are gone. The step starts from whatever text the field holds then, typed or loaded: a
        // left press on "23" in the hour field gives "0".
        const auto stepOnPress = [this](Sprite_Slot* label, QComboBox* field, int largest) {
            connect(label, &Sprite_Slot::mousePressed, this,
                    [field, largest](Qt::MouseButton button) {
                        field->setEditText(steppedTimeText(field->currentText(), largest, button));
                    });
        };
        stepOnPress(hourLabel_, hourField_, 23);
        stepOnPress(minuteLabel_, minuteField_, 59);
    }
    connect(fileLabel_, &Sprite_Slot::clicked, this, &Opt_Row::clearFile);
    connect(browse_, &Press_Button::triggered, this, &Opt_Row::browse);
    connect(test_, &Press_Button::triggered, this, &Opt_Row::test);
}

// A signal row fills in one width and leaves the rest alone, so one Opt_Sizes can be passed
// through a timer row and the signal row in either order. The unit and the button size are not set
// here; the caller supplies them.
void Opt_Row::measure(Opt_Sizes& s) const {
    if (!isTimer()) {
        s.signalHeadingWidth = heading_->widthTwips();
        return;
    }
    // The size hint is asked for rather than the present height, which place sets itself from this
    // very value.
    s.comboHeight = twips::fromPixels(hourField_->sizeHint().height(), controls_.twipsPerPixel());
    s.box = QSize(onBox_->widthTwips(), onBox_->heightTwips());
    s.messageBoxWidth = messageBox_->widthTwips();
    s.timerHeadingWidth = heading_->widthTwips();
    s.hourLabelWidth = hourLabel_->widthTwips();
    s.minuteLabelWidth = minuteLabel_->widthTwips();
    s.fileLabelWidth = fileLabel_->widthTwips();
    s.browseWidth = browse_->slot()->widthTwips();
    s.testWidth = test_->slot()->widthTwips();
}

void Opt_Row::place(const Opt_Row_Layout& at, int timeFieldWidth, int comboHeight) {
    const int perPixel = controls_.twipsPerPixel();
    // The parameter named at is a single point and hides the row layout of the same name. Slots
    // are moved in twips, but a combo box takes pixels, so its geometry is converted here: at 15
    // twips a pixel, 360 twips become 24 pixels.
    const auto placeField = [perPixel, comboHeight](QComboBox* field, QPoint at, int width) {
        field->setGeometry(twips::toPixels(at.x(), perPixel), twips::toPixels(at.y(), perPixel),
                           twips::toPixels(width, perPixel),
                           twips::toPixels(comboHeight, perPixel));
    };
    onBox_->moveTwips(at.onBox.x(), at.onBox.y());
    offBox_->moveTwips(at.offBox.x(), at.offBox.y());
    onCaption_->moveTwips(at.onCaption.x(), at.onCaption.y());
    offCaption_->moveTwips(at.offCaption.x(), at.offCaption.y());
    messageBox_->moveTwips(at.messageBox.x(), at.messageBox.y());
    messageCaption_->moveTwips(at.messageCaption.x(), at.messageCaption.y());
    heading_->moveTwips(at.heading.x(), at.heading.y());
    if (isTimer()) {
        placeField(hourField_, at.hourField, timeFieldWidth);
        hourLabel_->moveTwips(at.hourLabel.x(), at.hourLabel.y());
        placeField(minuteField_, at.minuteField, timeFieldWidth);
        minuteLabel_->moveTwips(at.minuteLabel.x(), at.minuteLabel.y());
    }
    fileLabel_->moveTwips(at.fileLabel.x(), at.fileLabel.y());
    placeField(fileField_, at.fileField, at.fileFieldWidth);
    browse_->slot()->moveTwips(at.browse.x(), at.browse.y());
    test_->slot()->moveTwips(at.test.x(), at.test.y());
}

void Opt_Row::load(const Settings_Record& record) {
    // Tmr_On is read for timers only, the signal having a flag of its own, whereas Msg_On and
    // Wave_File are indexed by all four rows. Only a stored 1 means on; any other value loads as
    // off.
    const std::uint8_t stored = isTimer() ? record.Tmr_On[index_] : record.TimeSig_On_Flag;
    if (stored == 1)
        switchOn();
    else
        switchOff();
    setMessage(record.Msg_On[index_] == 1);
    if (isTimer()) {
        hourField_->setEditText(QString::number(record.Tmr_Hour[index_]));
        minuteField_->setEditText(QString::number(record.Tmr_Minute[index_]));
    }
    // Only the shown text is set: loading neither opens the file in the player nor changes
    // browsedPath_.
    fileField_->setEditText(record.Wave_File[index_]);
}

QString Opt_Row::hourText() const {
    return hourField_->currentText();
}

QString Opt_Row::minuteText() const {
    return minuteField_->currentText();
}

QString Opt_Row::fileText() const {
    return fileField_->currentText();
}

// The captions and labels are left out, since they answer the mouse but are not made focusable.
std::vector<QWidget*> Opt_Row::switchesAndButtons() const {
    return {onBox_, offBox_, messageBox_, heading_, browse_->slot(), test_->slot()};
}

std::vector<QWidget*> Opt_Row::fields() const {
    if (isTimer())
        return {hourField_, minuteField_, fileField_};
    return {fileField_};
}

// The chkUp picture marks the chosen box and chkDw the other, whichever of the two it is. Both
// boxes are set together so that one, and only one, is checked. Calling this on a row that is
// already on changes nothing.
void Opt_Row::switchOn() {
    onBox_->setSprite(controls_.chkUp());
    offBox_->setSprite(controls_.chkDw());
    heading_->setSprite(headingOn_);
    onBox_->setChecked(true);
    offBox_->setChecked(false);
    on_ = true;
}

void Opt_Row::switchOff() {
    onBox_->setSprite(controls_.chkDw());
    offBox_->setSprite(controls_.chkUp());
    heading_->setSprite(headingOff_);
    onBox_->setChecked(false);
    offBox_->setChecked(true);
    on_ = false;
}

// Sets the picture, the checked state and the flag in one place; test reads the flag to decide
// whether to open a box.
void Opt_Row::setMessage(bool on) {
    messageBox_->setSprite(on ? controls_.optUp() : controls_.optDw());
    messageBox_->setChecked(on);
    message_ = on;
}

// Leaves the row's sound player and its browsed path alone.
void Opt_Row::reset() {
    // The same setters as for a press are used, so the heading picture and checked states follow.
    // The time texts become "0", which the time check accepts.
    switchOff();
    setMessage(false);
    if (isTimer()) {
        hourField_->setEditText(QStringLiteral("0"));
        minuteField_->setEditText(QStringLiteral("0"));
    }
    fileField_->setEditText(QString());
}

// A chosen file is opened in the row's player at once, so that the test button plays it.
void Opt_Row::browse() {
    // The call returns only when the dialog has closed. On cancel the field, browsedPath_ and the
    // player stay as they were; the button has to be raised on both paths.
    const std::optional<QString> chosen =
        m_.services.files->open(tr("Wave File"), tr("Wave File(*.WAV)"));
    if (!chosen) {
        browse_->showUp();
        return;
    }
    fileField_->setEditText(*chosen);
    browsedPath_ = *chosen;
    browse_->showUp();
    reopen(m_.player(index_), browsedPath_);
}

// The player is closed before its file name is emptied. browsedPath_ keeps the latest chosen path,
// as it does after a reset.
void Opt_Row::clearFile() {
    fileField_->setEditText(QString());
    Sound_Player& player = m_.player(index_);
    player.command(Sound_Player::Command::Close);
    player.setFileName(QString());
}

// The button stays down while the message box is open.
void Opt_Row::test() {
    // The sound is commanded before the box opens, because show returns only once the user has
    // closed it; after it, the sound would come too late to accompany the message.
    m_.player(index_).command(Sound_Player::Command::Sound);
    if (message_)
        m_.services.messages->show(pick(tr("Timer(%1)"), tr("Time signal")),
                                   Message_Style::Information, tr("Tessellon"));
    test_->showUp();
}
