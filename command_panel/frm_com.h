#pragma once

#include "sprite_window/sprite_button.h"
#include "sprite_window/sprite_window.h"

#include <QPoint>
#include <QSize>
#include <array>

class Screen_Info;

// Where the six command slots stand inside a panel of the given size, all in twips. The four
// corner slots are centred one under the other; Opt ends and End starts at the middle of the
// bottom row. slotWidths are the widths of Com_Base1 to Com_Base6.
std::array<QPoint, 6> comSlotPositions(QSize panelTwips, const std::array<int, 6>& slotWidths);

// The command panel: a borderless popup of six hover buttons that the clock opens at the
// pointer. It runs no command itself; it hides (except for End) and says which one was chosen.
// It is a tool window so that it gets no entry of its own in the task list.
class Frm_Com : public Sprite_Window {
    Q_OBJECT
public:
    enum class Command { Upper_Left, Lower_Left, Upper_Right, Lower_Right, Opt, End };
    Q_ENUM(Command)

    explicit Frm_Com(const Screen_Info& screen); // created hidden

    // Moves the panel there and shows it, modeless; moves it when it is already shown. Opened
    // from the keyboard, it highlights its first command.
    void showAt(QPoint topLeftTwips, bool fromKeyboard = false);

signals:
    // The panel has hidden itself first, except for End.
    void commandChosen(Frm_Com::Command command);

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The arrow keys move the highlight round the slots (from none, to the first), Enter runs
    // the highlighted command and Escape closes the panel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(Command command);
    // The keyboard's highlight also takes the focus, so that screen readers announce it.
    void highlightFromKeyboard(int index);

    Hover_Buttons* buttons_ = nullptr;
    std::vector<Sprite_Slot*> slots_;
    bool openedFromKeyboard_ = false;
};
