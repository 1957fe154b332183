/*
 * Builds the options dialog from its rows and buttons, lays them out from their measured sizes and
 * loads the settings into the rows. While it is open the edits live in the rows; OK gathers them,
 * hands them to commitOptions and closes, while Cancel and Escape close without committing. Each
 * of these ways out goes through closeEvent, which stores the position in Mdl1 before it reports
 * closed(). The layout is kept in twips and turned into pixels on its way to Qt.
 */
#include "options_dialog/frm_opt.h"

#include "options_dialog/commit.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/x11/window_position.h"
#include "sprite_window/window_look.h"

#include <QCloseEvent>
#include <QPainter>
#include <QShortcut>
#include <vector>

Frm_Opt::Frm_Opt(Mdl1& m)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_(m), controls_(*this, m.services.screen->twipsPerPixel()) {
    setObjectName(QStringLiteral("Frm_Opt"));
    setWindowTitle(tr("Option (Tessellon)"));
    setProgramIcon(*this);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, windowGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    for (int row = 0; row < 4; ++row)
        rows_[row] = new Opt_Row(m_, controls_, row, this);
    ok_ = newButton(1, "Ok", tr("OK"));
    cancel_ = newButton(2, "Cancel", tr("Cancel"));
    version_ = newButton(3, "Version", tr("Version"));
    // Tab goes through the ten fields row by row, then through each row's switches and
    // buttons, then OK, Cancel and Version.
    std::vector<QWidget*> tabOrder;
    for (const Opt_Row* row : rows_)
        for (QWidget* field : row->fields())
            tabOrder.push_back(field);
    for (const Opt_Row* row : rows_)
        for (QWidget* control : row->switchesAndButtons())
            tabOrder.push_back(control);
    // The buttons join the tab order through their slots, which are the widgets that take the
    // focus.
    for (const Press_Button* button : {ok_, cancel_, version_})
        tabOrder.push_back(button->slot());
    // setTabOrder links only two widgets at a time, so the chain is built from neighbouring pairs,
    // front to back.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // Enter is OK and Escape Cancel, wherever the focus is.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &Frm_Opt::commitAndClose);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    // This must come before the sizing and placeWindow below: it fills layout_, and both of them
    // read layout_.client.
    placeControls();
    // The client area is the widget; the frame, where there is one, comes on top.
    setFixedSize(twips::toPixels(layout_.client.width(), controls_.twipsPerPixel()),
                 twips::toPixels(layout_.client.height(), controls_.twipsPerPixel()));
    placeWindow();
    for (Opt_Row* row : rows_)
        row->load(m_.settings);
    connect(ok_, &Press_Button::triggered, this, &Frm_Opt::commitAndClose);
    connect(cancel_, &Press_Button::triggered, this, &QWidget::close);
    // The dialog stays open after this button, so its picture is set back to the raised one here.
    connect(version_, &Press_Button::triggered, this, [this] {
        emit versionRequested();
        version_->showUp();
    });
    rows_[0]->fields().front()->setFocus();
}

// A button's tooltip is also its name.
Press_Button* Frm_Opt::newButton(int index, const char* spriteArray, const QString& toolTip) {
    // The array name gives two sprites, "Ok_0" for the raised picture and "Ok_1" for the pressed
    // one; 75 by 25 is the size of the blank used where the art has none.
    const QString array = QString::fromLatin1(spriteArray);
    const Sprite up = controls_.sprite(array + QStringLiteral("_0"), {75, 25});
    const Sprite down = controls_.sprite(array + QStringLiteral("_1"), {75, 25});
    auto* button = new Press_Button(
        controls_.newSlot(QStringLiteral("Opt_Com%1").arg(index), blankLike(up), toolTip), up, down,
        toolTip);
    button->showUp();
    return button;
}

// Read afresh from the rows at each call, so it shows edits that have not been committed.
Frm_Opt::Dialog_State Frm_Opt::state() const {
    Dialog_State state;
    for (int row = 0; row < 4; ++row) {
        state.Dlg_On[row] = rows_[row]->isOn() ? 1 : 0;
        state.Dlg_Msg[row] = rows_[row]->showsMessage() ? 1 : 0;
        state.Dlg_Path[row] = rows_[row]->browsedPath();
    }
    return state;
}

void Frm_Opt::placeControls() {
    Opt_Sizes s;
    const Sprite base = controls_.sprite(QStringLiteral("Base"), {10, 10});
    // The width in device-independent pixels is the layout's unit. A drawing at ratio 2 therefore
    // gives the same unit as the plain one.
    s.unit = twips::fromPixels(base.pixmap.deviceIndependentSize().toSize().width(),
                               controls_.twipsPerPixel());
    // The three timer rows share one set of sizes, so the first is measured for all of them; the
    // time signal's row is measured for itself.
    rows_[0]->measure(s);
    rows_[3]->measure(s);
    s.button = QSize(ok_->slot()->widthTwips(), ok_->slot()->heightTwips());
    layout_ = layOutOptions(s);

    for (int row = 0; row < 4; ++row)
        rows_[row]->place(layout_.rows[row], layout_.timeFieldWidth, s.comboHeight);
    ok_->slot()->moveTwips(layout_.buttons[0].x(), layout_.buttons[0].y());
    cancel_->slot()->moveTwips(layout_.buttons[1].x(), layout_.buttons[1].y());
    version_->slot()->moveTwips(layout_.buttons[2].x(), layout_.buttons[2].y());
}

void Frm_Opt::placeWindow() {
    const int perPixel = controls_.twipsPerPixel();
    const QSize frame = frameGeometry().size() - size(); // empty until a frame exists
    const QSize outer = QSize(twips::fromPixels(frame.width(), perPixel),
                              twips::fromPixels(frame.height(), perPixel)) +
                        layout_.client;
    // The remembered position is that of the frame, so the size used for centring includes the
    // frame as well.
    const QPoint at = optionsWindowPosition(QPoint(m_.Opt_Pos_Left, m_.Opt_Pos_Top),
                                            m_.services.screen->monitorsTwips(), outer);
    move(twips::toPixels(at.x(), perPixel), twips::toPixels(at.y(), perPixel));
}

// Closes even when commitOptions has reported a wrong number: the user is told, the old value
// stays, and the dialog does not wait for a correction.
void Frm_Opt::commitAndClose() {
    const Dialog_State state = this->state();
    Dialog_Entries entries;
    entries.Dlg_On = state.Dlg_On;
    entries.Dlg_Msg = state.Dlg_Msg;
    // Only the timers have time fields; the time signal's row gives just its file, in the loop
    // after this one.
    for (int row = 0; row < 3; ++row) {
        entries.hour[row] = rows_[row]->hourText();
        entries.minute[row] = rows_[row]->minuteText();
    }
    for (int row = 0; row < 4; ++row)
        entries.file[row] = rows_[row]->fileText();
    commitOptions(entries, m_.settings, *m_.services.messages);
    close();
}

void Frm_Opt::changeEvent(QEvent* event) {
    // Qt sends ActivationChange both when the window gains and when it loses activation;
    // isActiveWindow() keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
    QWidget::changeEvent(event);
}

void Frm_Opt::closeEvent(QCloseEvent* event) {
    // The position is stored before closed() goes out, so that whoever handles the signal already
    // finds the new values in Mdl1.
    const QPoint at = reportedFramePosition(*this);
    m_.Opt_Pos_Left = twips::fromPixels(at.x(), controls_.twipsPerPixel());
    m_.Opt_Pos_Top = twips::fromPixels(at.y(), controls_.twipsPerPixel());
    QWidget::closeEvent(event);
    emit closed();
}

void Frm_Opt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A drawn point goes to the pixel it falls in. The bevels lie 12 twips, less than a pixel,
    // outside the buttons: rounding would hide the left one under OK.
    const auto cell = [this](int value) { return value / controls_.twipsPerPixel(); };
    const auto outline = [&](const QRect& r, QColor colour) {
        painter.setPen(colour);
        // A stroked rectangle is a pixel wider and taller than its size.
        painter.drawRect(cell(r.left()), cell(r.top()), cell(r.width()) - 1, cell(r.height()) - 1);
    };
    // The light frame is drawn after the dark one and so lies on top where the two cross.
    for (const Opt_Row_Layout& row : layout_.rows) {
        outline(row.darkFrame, QColor(64, 64, 64));
        outline(row.lightFrame, QColor(224, 224, 224));
    }
    // The lines are drawn in the order of the layout's list; where two share a corner pixel, the
    // later one gives it its colour.
    for (const Opt_Line& line : layout_.lines) {
        painter.setPen(QColor(line.colour));
        painter.drawLine(cell(line.from.x()), cell(line.from.y()), cell(line.to.x()),
                         cell(line.to.y()));
    }
}
