/*
 * Shows six picture buttons in a tool window and reports the chosen one through commandChosen. The
 * table commandSlots ties the parts together: its order is also that of slots_, of the positions
 * and of the button indexes, so an index from the mouse or the keyboard leads straight to a
 * command. The constructor builds the buttons once, showAt places and opens the panel each time,
 * and both ways of choosing end in choose().
 */
#include "command_panel/frm_com.h"

#include "platform/screen.h"
#include "platform/x11/task_bar_skip.h"
#include "sprite_window/sprite_art.h"

#include <QEvent>
#include <QKeyEvent>
#include <vector>

namespace {

struct Command_Slot {
    const char* slotName;
    const char* spriteArray;
    Frm_Com::Command command;
    const char* name; // what screen readers call it
};

// In slot order, top to bottom, Opt before End.
constexpr std::array<Command_Slot, 6> commandSlots{{
    {"Com_Base1", "Left_Upper", Frm_Com::Command::Upper_Left,
     QT_TRANSLATE_NOOP("Frm_Com", "Upper left")},
    {"Com_Base2", "Left_Lower", Frm_Com::Command::Lower_Left,
     QT_TRANSLATE_NOOP("Frm_Com", "Lower left")},
    {"Com_Base3", "Right_Upper", Frm_Com::Command::Upper_Right,
     QT_TRANSLATE_NOOP("Frm_Com", "Upper right")},
    {"Com_Base4", "Right_Lower", Frm_Com::Command::Lower_Right,
     QT_TRANSLATE_NOOP("Frm_Com", "Lower right")},
    {"Com_Base5", "Com_Opt", Frm_Com::Command::Opt, QT_TRANSLATE_NOOP("Frm_Com", "Options")},
    {"Com_Base6", "Com_End", Frm_Com::Command::End, QT_TRANSLATE_NOOP("Frm_Com", "End")},
}};

} // namespace

// Four centred rows, then two buttons that meet at the middle of the fifth. In a panel of 1500 x
// 1650 the tops are 75, 375, 675, 975 and 1275; a first button 900 wide starts at (1500 - 900) / 2
// = 300, and a fifth one 600 wide at 750 - 600 = 150, with the sixth at 750.
std::array<QPoint, 6> comSlotPositions(QSize panelTwips, const std::array<int, 6>& slotWidths) {
    const int w = panelTwips.width();
    const int h = panelTwips.height();
    std::array<QPoint, 6> positions;
    const int rowTops[4] = {h * 5 / 110, h * 25 / 110, h * 45 / 110, h * 65 / 110};
    for (int i = 0; i < 4; ++i)
        positions[i] = {(w - slotWidths[i]) / 2, rowTops[i]};
    const int bottomRow = h * 85 / 110;
    positions[4] = {w / 2 - slotWidths[4], bottomRow};
    positions[5] = {w / 2, bottomRow};
    return positions;
}

Frm_Com::Frm_Com(const Screen_Info& screen)
    : Sprite_Window(Qt::Tool, screen.twipsPerPixel(), QStringLiteral("command_panel"), {10, 11}) {
    setObjectName(QStringLiteral("Frm_Com"));
    // A utility window, which tiling window managers float; it has no place in task bars.
    new Task_Bar_Skip(*this);
    // Moves over the background clear the highlight, with or without a button held.
    setMouseTracking(true);

    std::vector<Hover_Buttons::Button> buttons;
    std::array<int, 6> widths{};
    for (std::size_t i = 0; i < commandSlots.size(); ++i) {
        const Command_Slot& c = commandSlots[i];
        auto* slot = new Sprite_Slot(this, QString::fromLatin1(c.slotName), twipsPerPixel());
        // QT_TRANSLATE_NOOP only marks the name in the table for translation; the lookup happens
        // here.
        slot->makeControl(Sprite_Slot::Control::Button, tr(c.name));
        slots_.push_back(slot);
        const QString array = QString::fromLatin1(c.spriteArray);
        Hover_Buttons::Button button{slot, sprites().get(array, 0), sprites().get(array, 1)};
        slot->setSprite(button.normal);
        widths[i] = slot->widthTwips();
        buttons.push_back(button);
    }
    const std::array<QPoint, 6> positions = comSlotPositions(sizeTwips(), widths);
    // The slots are moved before the vector is handed over to Hover_Buttons below, which leaves
    // nothing here to loop over.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i].slot->moveTwips(positions[i].x(), positions[i].y());

    buttons_ = new Hover_Buttons(std::move(buttons), this);
    connect(buttons_, &Hover_Buttons::triggered, this,
            [this](int index) { choose(commandSlots[index].command); });
}

void Frm_Com::showAt(QPoint topLeftTwips, bool fromKeyboard) {
    // Set before the window is activated, because event() reads it then. It holds until the next
    // showAt, so a later activation repeats the same start.
    openedFromKeyboard_ = fromKeyboard;
    if (fromKeyboard)
        highlightFromKeyboard(0);
    else
        buttons_->showAllNormal();
    moveTwips(topLeftTwips);
    show();
    // When already shown: a press on the clock may have lifted the clock above the panel.
    raise();
    // Opened from the keyboard, the keys go on to the panel.
    activateWindow();
}

// Each activation drops an earlier highlight: a panel opened by keyboard starts at the first
// button again, one opened by mouse with none.
bool Frm_Com::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        buttons_->showAllNormal();
        if (openedFromKeyboard_)
            highlightFromKeyboard(0);
    }
    return Sprite_Window::event(event);
}

void Frm_Com::mouseMoveEvent(QMouseEvent*) {
    buttons_->showAllNormal();
}

void Frm_Com::keyPressEvent(QKeyEvent* event) {
    const int count = buttons_->count();
    const int current = buttons_->highlighted();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // With nothing highlighted, current is negative and the sum would give (-1 + 6 - 1) % 6 =
        // 4, so that case goes to the first button. From 0 it wraps to 5.
        highlightFromKeyboard(current < 0 ? 0 : (current + count - 1) % count);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        // No special case is needed here: -1 leads to 0, and 5 wraps to 0.
        highlightFromKeyboard((current + 1) % count);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current >= 0)
            choose(commandSlots[current].command);
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default:
        Sprite_Window::keyPressEvent(event);
    }
}

// Highlight and keyboard focus move together. The index must lie within slots_, as it is not
// checked; the callers pass 0 or a remainder by the button count.
void Frm_Com::highlightFromKeyboard(int index) {
    buttons_->highlight(index);
    slots_[index]->setFocus(Qt::OtherFocusReason);
}

void Frm_Com::choose(Command command) {
    // End leaves the panel as it is: the program ends without any window reacting.
    if (command != Command::End)
        hide();
    // Sent after the hide, so a directly connected receiver finds the panel already hidden for the
    // other commands.
    emit commandChosen(command);
}
