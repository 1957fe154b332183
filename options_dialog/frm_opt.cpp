#include "options_dialog/frm_opt.h"

#include "options_dialog/commit.h"
#include "options_dialog/time_fields.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/window_position.h"
#include "timekeeping/sound_player.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QPainter>

namespace {

const QColor dialogGrey(192, 192, 192);

// The name rows 1 to 4 go by in tooltips and in the test's message box.
QString rowName(int row) {
    return row < 3 ? QStringLiteral("Timer(%1)").arg(row + 1) : QStringLiteral("Time signal");
}

// Sprite names carry the row number on the timer rows and "TimeSig" on the signal row.
QString rowSpriteName(int row, const char* timerPattern, const char* signalName) {
    return row < 3 ? QString::fromLatin1(timerPattern).arg(row + 1)
                   : QString::fromLatin1(signalName);
}

Sprite blankLike(const Sprite& sprite) {
    QPixmap blank(sprite.pixmap.size());
    blank.setDevicePixelRatio(sprite.pixmap.devicePixelRatio());
    blank.fill(dialogGrey);
    return {QString(), blank};
}

const QString steppingTip = QStringLiteral("左ｸﾘｯｸで､+1。右ｸﾘｯｸで､+5");
const QString fileClearTip = QStringLiteral("左ｸﾘｯｸで､ﾌｧｲﾙ名をｸﾘｱ");
const QString messageTip = QStringLiteral("ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示");

// A sunken white field without a drop-down button: the choice lists stay empty, and a button
// would leave the narrow time fields no room for their two digits.
const QString fieldStyle = QStringLiteral(
    "QComboBox { border-width: 2px; border-style: solid;"
    " border-color: rgb(128,128,128) rgb(255,255,255) rgb(255,255,255) rgb(128,128,128);"
    " background: white; color: black; padding-left: 1px; }"
    " QComboBox::drop-down { width: 0px; border: none; }");

} // namespace

Frm_Opt::Frm_Opt(Mdl1& m)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_(m), twipsPerPixel_(m.services.screen->twipsPerPixel()) {
    setObjectName(QStringLiteral("Frm_Opt"));
    setWindowTitle(QStringLiteral("Option (Tessellon)"));
    setWindowIcon(QIcon(QStringLiteral(":/art/icon.bmp")));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, dialogGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    chkUp_ = sprite(QStringLiteral("Chk_Up"), {12, 12});
    chkDw_ = sprite(QStringLiteral("Chk_Dw"), {12, 12});
    optUp_ = sprite(QStringLiteral("Opt_Up"), {12, 12});
    optDw_ = sprite(QStringLiteral("Opt_Dw"), {12, 12});

    createControls();
    placeControls();
    // The client area is the widget; the frame, where there is one, comes on top.
    setFixedSize(twips::toPixels(layout_.client.width(), twipsPerPixel_),
                 twips::toPixels(layout_.client.height(), twipsPerPixel_));
    placeWindow();
    for (const Row& r : rows_) {
        r.browse->showUp();
        r.test->showUp();
    }
    ok_->showUp();
    cancel_->showUp();
    version_->showUp();
    loadFromRecord();
    for (int row = 0; row < 4; ++row)
        connectRow(row);
    connect(ok_, &Press_Button::triggered, this, &Frm_Opt::commitAndClose);
    connect(cancel_, &Press_Button::triggered, this, &QWidget::close);
    connect(version_, &Press_Button::triggered, this, [this] {
        emit versionRequested();
        version_->showUp();
    });
    rows_[0].hourField->setFocus();
}

// The sprite from the art, or a blank of the catalogued size where the art lacks it, so that
// the dialog keeps its shape.
Sprite Frm_Opt::sprite(const QString& name, QSize cataloguePixels) const {
    Sprite s = store_.get(name);
    if (s.pixmap.isNull()) {
        s.pixmap = QPixmap(cataloguePixels);
        s.pixmap.fill(dialogGrey);
    }
    return s;
}

Sprite_Slot* Frm_Opt::newSlot(const QString& name, const Sprite& picture, const QString& toolTip) {
    auto* slot = new Sprite_Slot(this, name, twipsPerPixel_);
    slot->setSprite(picture);
    slot->setToolTip(toolTip);
    return slot;
}

QComboBox* Frm_Opt::newField(const QString& name, const QString& accessibleName) {
    auto* field = new QComboBox(this);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setEditable(true);
    // Enter would otherwise add the text to the choice list, which stays empty.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setStyleSheet(fieldStyle);
    return field;
}

void Frm_Opt::createControls() {
    const Sprite inputUp = sprite(QStringLiteral("Input_Up"), {28, 14});
    const Sprite inputDw = sprite(QStringLiteral("Input_Dw"), {28, 14});
    const Sprite testUp = sprite(QStringLiteral("Test_Up"), {28, 14});
    const Sprite testDw = sprite(QStringLiteral("Test_Dw"), {28, 14});
    const QSize captionSize = QSize(72, 12);
    const QSize signalCaptionSize = QSize(84, 12);

    for (int row = 0; row < 4; ++row) {
        Row& r = rows_[row];
        const QString n = QString::number(row + 1);
        const QString name = rowName(row);
        const bool timer = row < 3;
        const QSize caption = timer ? captionSize : signalCaptionSize;

        r.onBox = newSlot(QStringLiteral("Chk%1_On").arg(n), blankLike(chkUp_),
                          name + QStringLiteral("をｵﾝ"));
        r.offBox = newSlot(QStringLiteral("Chk%1_Off").arg(n), blankLike(chkUp_),
                           name + QStringLiteral("をｵﾌ"));
        const QString onName = rowSpriteName(row, "Tmr%1_On", "TimeSig_On");
        r.onCaption = newSlot(onName, sprite(onName, caption), r.onBox->toolTip());
        const QString offName = rowSpriteName(row, "Tmr%1_Off", "TimeSig_Off");
        r.offCaption = newSlot(offName, sprite(offName, caption), r.offBox->toolTip());
        r.messageBox = newSlot(QStringLiteral("Opt%1_Base").arg(n), blankLike(optUp_), messageTip);
        r.messageCaption = newSlot(QStringLiteral("Message%1").arg(n),
                                   sprite(QStringLiteral("Message"), {64, 12}), messageTip);

        const QSize headingSize = timer ? QSize(48, 12) : QSize(60, 12);
        r.headingOn = sprite(rowSpriteName(row, "Tmr%1_For", "TimeSig_For"), headingSize);
        r.headingOff = sprite(rowSpriteName(row, "Tmr%1_Los", "TimeSig_Los"), headingSize);
        r.heading = newSlot(rowSpriteName(row, "Tmr%1_Base", "TimeSig_Base"),
                            blankLike(r.headingOn), name + QStringLiteral("の設定を初期化"));

        if (timer) {
            r.hourField =
                newField(QStringLiteral("Cmb_Hur%1").arg(n), name + QStringLiteral(" Hour"));
            r.hourLabel = newSlot(QStringLiteral("Hour%1").arg(n),
                                  sprite(QStringLiteral("Hour"), {36, 12}), steppingTip);
            r.minuteField =
                newField(QStringLiteral("Cmb_Min%1").arg(n), name + QStringLiteral(" Minute"));
            r.minuteLabel = newSlot(QStringLiteral("Minute%1").arg(n),
                                    sprite(QStringLiteral("Minute"), {48, 12}), steppingTip);
            new Time_Field_Filter(r.hourField, 23);
            new Time_Field_Filter(r.minuteField, 59);
        }
        r.fileLabel = newSlot(QStringLiteral("File%1").arg(n),
                              sprite(QStringLiteral("File"), {28, 12}), fileClearTip);
        r.fileField = newField(QStringLiteral("Cmb_File%1").arg(n), name + QStringLiteral(" File"));
        r.browse =
            new Press_Button(newSlot(QStringLiteral("Input_Base%1").arg(n), blankLike(inputUp),
                                     name + QStringLiteral("のﾌｧｲﾙ名を入力")),
                             inputUp, inputDw);
        r.test = new Press_Button(newSlot(QStringLiteral("Test_Base%1").arg(n), blankLike(testUp),
                                          name + QStringLiteral("のﾃｽﾄ")),
                                  testUp, testDw);
    }

    const auto newButton = [this](int index, const char* spriteArray, const QString& toolTip) {
        const QString array = QString::fromLatin1(spriteArray);
        const Sprite up = sprite(array + QStringLiteral("_0"), {75, 25});
        const Sprite down = sprite(array + QStringLiteral("_1"), {75, 25});
        return new Press_Button(
            newSlot(QStringLiteral("Opt_Com%1").arg(index), blankLike(up), toolTip), up, down);
    };
    ok_ = newButton(1, "Ok", QStringLiteral("OK"));
    cancel_ = newButton(2, "Cancel", QStringLiteral("Cancel"));
    version_ = newButton(3, "Version", QStringLiteral("Version"));

    // The ten fields are the only controls that take the focus, row by row.
    QWidget* previous = nullptr;
    for (const Row& r : rows_) {
        for (QWidget* field :
             {static_cast<QWidget*>(r.hourField), static_cast<QWidget*>(r.minuteField),
              static_cast<QWidget*>(r.fileField)}) {
            if (!field)
                continue;
            if (previous)
                setTabOrder(previous, field);
            previous = field;
        }
    }
}

void Frm_Opt::placeControls() {
    const Row& first = rows_[0];
    Opt_Sizes s;
    s.unit = twips::fromPixels(
        sprite(QStringLiteral("Base"), {10, 10}).pixmap.deviceIndependentSize().toSize().width(),
        twipsPerPixel_);
    s.comboHeight = twips::fromPixels(first.hourField->sizeHint().height(), twipsPerPixel_);
    s.box = QSize(first.onBox->widthTwips(), first.onBox->heightTwips());
    s.messageBoxWidth = first.messageBox->widthTwips();
    s.timerHeadingWidth = first.heading->widthTwips();
    s.signalHeadingWidth = rows_[3].heading->widthTwips();
    s.hourLabelWidth = first.hourLabel->widthTwips();
    s.minuteLabelWidth = first.minuteLabel->widthTwips();
    s.fileLabelWidth = first.fileLabel->widthTwips();
    s.browseWidth = first.browse->slot()->widthTwips();
    s.testWidth = first.test->slot()->widthTwips();
    s.button = QSize(ok_->slot()->widthTwips(), ok_->slot()->heightTwips());
    layout_ = layOutOptions(s);

    const auto placeField = [this, &s](QComboBox* field, QPoint at, int width) {
        field->setGeometry(
            twips::toPixels(at.x(), twipsPerPixel_), twips::toPixels(at.y(), twipsPerPixel_),
            twips::toPixels(width, twipsPerPixel_), twips::toPixels(s.comboHeight, twipsPerPixel_));
    };
    for (int row = 0; row < 4; ++row) {
        const Row& r = rows_[row];
        const Opt_Row_Layout& at = layout_.rows[row];
        r.onBox->moveTwips(at.onBox.x(), at.onBox.y());
        r.offBox->moveTwips(at.offBox.x(), at.offBox.y());
        r.onCaption->moveTwips(at.onCaption.x(), at.onCaption.y());
        r.offCaption->moveTwips(at.offCaption.x(), at.offCaption.y());
        r.messageBox->moveTwips(at.messageBox.x(), at.messageBox.y());
        r.messageCaption->moveTwips(at.messageCaption.x(), at.messageCaption.y());
        r.heading->moveTwips(at.heading.x(), at.heading.y());
        if (r.hourField) {
            placeField(r.hourField, at.hourField, layout_.timeFieldWidth);
            r.hourLabel->moveTwips(at.hourLabel.x(), at.hourLabel.y());
            placeField(r.minuteField, at.minuteField, layout_.timeFieldWidth);
            r.minuteLabel->moveTwips(at.minuteLabel.x(), at.minuteLabel.y());
        }
        r.fileLabel->moveTwips(at.fileLabel.x(), at.fileLabel.y());
        placeField(r.fileField, at.fileField, at.fileFieldWidth);
        r.browse->slot()->moveTwips(at.browse.x(), at.browse.y());
        r.test->slot()->moveTwips(at.test.x(), at.test.y());
    }
    ok_->slot()->moveTwips(layout_.buttons[0].x(), layout_.buttons[0].y());
    cancel_->slot()->moveTwips(layout_.buttons[1].x(), layout_.buttons[1].y());
    version_->slot()->moveTwips(layout_.buttons[2].x(), layout_.buttons[2].y());
}

void Frm_Opt::placeWindow() {
    const Screen_Info& screen = *m_.services.screen;
    const QSize frame = frameGeometry().size() - size(); // empty until a frame exists
    const QSize outer = QSize(twips::fromPixels(frame.width(), twipsPerPixel_),
                              twips::fromPixels(frame.height(), twipsPerPixel_)) +
                        layout_.client;
    const QPoint at =
        optionsWindowPosition(QPoint(m_.Opt_Pos_Left, m_.Opt_Pos_Top),
                              QSize(screen.widthTwips(), screen.heightTwips()), outer);
    move(twips::toPixels(at.x(), twipsPerPixel_), twips::toPixels(at.y(), twipsPerPixel_));
}

void Frm_Opt::loadFromRecord() {
    const Settings_Record& record = m_.settings;
    for (int row = 0; row < 4; ++row) {
        const std::uint8_t stored = row < 3 ? record.Tmr_On[row] : record.TimeSig_On_Flag;
        if (stored == 1)
            switchOn(row);
        else
            switchOff(row);
    }
    for (int row = 0; row < 4; ++row) {
        const bool on = record.Msg_On[row] == 1;
        rows_[row].messageBox->setSprite(on ? optUp_ : optDw_);
        state_.Dlg_Msg[row] = on ? 1 : 0;
    }
    for (int row = 0; row < 3; ++row)
        rows_[row].hourField->setEditText(QString::number(record.Tmr_Hour[row]));
    for (int row = 0; row < 3; ++row)
        rows_[row].minuteField->setEditText(QString::number(record.Tmr_Minute[row]));
    for (int row = 0; row < 4; ++row)
        rows_[row].fileField->setEditText(record.Wave_File[row]);
}

void Frm_Opt::connectRow(int row) {
    const Row& r = rows_[row];
    const auto onAnyPress = [this](Sprite_Slot* slot, void (Frm_Opt::*action)(int), int row) {
        connect(slot, &Sprite_Slot::mousePressed, this,
                [this, action, row] { (this->*action)(row); });
    };
    onAnyPress(r.onBox, &Frm_Opt::switchOn, row);
    onAnyPress(r.onCaption, &Frm_Opt::switchOn, row);
    onAnyPress(r.offBox, &Frm_Opt::switchOff, row);
    onAnyPress(r.offCaption, &Frm_Opt::switchOff, row);
    onAnyPress(r.messageBox, &Frm_Opt::toggleMessage, row);
    onAnyPress(r.messageCaption, &Frm_Opt::toggleMessage, row);
    // A timer's heading resets at once; the time signal's only on a whole click.
    if (row < 3)
        onAnyPress(r.heading, &Frm_Opt::resetRow, row);
    else
        connect(r.heading, &Sprite_Slot::clicked, this, [this, row] { resetRow(row); });

    if (r.hourField) {
        const auto stepOnPress = [this](Sprite_Slot* label, QComboBox* field, int largest) {
            connect(label, &Sprite_Slot::mousePressed, this,
                    [field, largest](Qt::MouseButton button) {
                        field->setEditText(steppedTimeText(field->currentText(), largest, button));
                    });
        };
        stepOnPress(r.hourLabel, r.hourField, 23);
        stepOnPress(r.minuteLabel, r.minuteField, 59);
    }
    connect(r.fileLabel, &Sprite_Slot::clicked, this, [this, row] { clearFile(row); });
    connect(r.browse, &Press_Button::triggered, this, [this, row] { browse(row); });
    connect(r.test, &Press_Button::triggered, this, [this, row] { test(row); });
}

void Frm_Opt::switchOn(int row) {
    const Row& r = rows_[row];
    r.onBox->setSprite(chkUp_);
    r.offBox->setSprite(chkDw_);
    r.heading->setSprite(r.headingOn);
    state_.Dlg_On[row] = 1;
}

void Frm_Opt::switchOff(int row) {
    const Row& r = rows_[row];
    r.onBox->setSprite(chkDw_);
    r.offBox->setSprite(chkUp_);
    r.heading->setSprite(r.headingOff);
    state_.Dlg_On[row] = 0;
}

void Frm_Opt::toggleMessage(int row) {
    const bool on = state_.Dlg_Msg[row] != 1;
    rows_[row].messageBox->setSprite(on ? optUp_ : optDw_);
    state_.Dlg_Msg[row] = on ? 1 : 0;
}

// Leaves the row's sound player and its browsed path alone.
void Frm_Opt::resetRow(int row) {
    const Row& r = rows_[row];
    r.onBox->setSprite(chkDw_);
    r.offBox->setSprite(chkUp_);
    r.messageBox->setSprite(optDw_);
    r.heading->setSprite(r.headingOff);
    if (r.hourField) {
        r.hourField->setEditText(QStringLiteral("0"));
        r.minuteField->setEditText(QStringLiteral("0"));
    }
    r.fileField->setEditText(QString());
    state_.Dlg_On[row] = 0;
    state_.Dlg_Msg[row] = 0;
}

// A chosen file is opened in the row's player at once, so that the test button plays it.
void Frm_Opt::browse(int row) {
    const Row& r = rows_[row];
    const std::optional<QString> chosen =
        m_.services.files->open(QStringLiteral("Wave File"), QStringLiteral("Wave File(*.WAV)"));
    if (!chosen) {
        r.browse->showUp();
        return;
    }
    r.fileField->setEditText(*chosen);
    state_.Dlg_Path[row] = *chosen;
    r.browse->showUp();
    Sound_Player& player = m_.player(row);
    player.command(Sound_Player::Command::Stop);
    player.command(Sound_Player::Command::Close);
    player.setFileName(state_.Dlg_Path[row]);
    player.command(Sound_Player::Command::Open);
}

void Frm_Opt::clearFile(int row) {
    rows_[row].fileField->setEditText(QString());
    Sound_Player& player = m_.player(row);
    player.command(Sound_Player::Command::Close);
    player.setFileName(QString());
}

// The button stays down while the message box is open.
void Frm_Opt::test(int row) {
    m_.player(row).command(Sound_Player::Command::Sound);
    if (state_.Dlg_Msg[row] == 1)
        m_.services.messages->show(rowName(row), Message_Box::Information,
                                   QStringLiteral("Tessellon"));
    rows_[row].test->showUp();
}

void Frm_Opt::commitAndClose() {
    Dialog_Entries entries;
    entries.Dlg_On = state_.Dlg_On;
    entries.Dlg_Msg = state_.Dlg_Msg;
    for (int row = 0; row < 3; ++row) {
        entries.hour[row] = rows_[row].hourField->currentText();
        entries.minute[row] = rows_[row].minuteField->currentText();
    }
    for (int row = 0; row < 4; ++row)
        entries.file[row] = rows_[row].fileField->currentText();
    commitOptions(entries, m_.settings, *m_.services.messages);
    close();
}

void Frm_Opt::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
    QWidget::changeEvent(event);
}

void Frm_Opt::closeEvent(QCloseEvent* event) {
    const QPoint at = reportedFramePosition(*this);
    m_.Opt_Pos_Left = twips::fromPixels(at.x(), twipsPerPixel_);
    m_.Opt_Pos_Top = twips::fromPixels(at.y(), twipsPerPixel_);
    QWidget::closeEvent(event);
    emit closed();
}

void Frm_Opt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A drawn point goes to the pixel it falls in. The bevels lie 12 twips, less than a pixel,
    // outside the buttons: rounding would hide the left one under OK.
    const auto cell = [this](int value) { return value / twipsPerPixel_; };
    const auto outline = [&](const QRect& r, QColor colour) {
        painter.setPen(colour);
        // A stroked rectangle is a pixel wider and taller than its size.
        painter.drawRect(cell(r.left()), cell(r.top()), cell(r.width()) - 1, cell(r.height()) - 1);
    };
    for (const Opt_Row_Layout& row : layout_.rows) {
        outline(row.darkFrame, QColor(64, 64, 64));
        outline(row.lightFrame, QColor(224, 224, 224));
    }
    for (const Opt_Line& line : layout_.lines) {
        painter.setPen(QColor(line.colour));
        painter.drawLine(cell(line.from.x()), cell(line.from.y()), cell(line.to.x()),
                         cell(line.to.y()));
    }
}
