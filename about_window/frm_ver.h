#pragma once

#include "sprite_window/sprite_button.h"
#include "sprite_window/sprite_window.h"

#include <QPoint>
#include <QSize>

class Screen_Info;
class Window_Drag;

// Where the OK slot stands inside an about window of the given size, in twips.
QPoint verOkPosition(QSize windowTwips);

// The top left corner that centres a window of the given size on a monitor, in twips.
QPoint centredPosition(QRect monitorTwips, QSize windowTwips);

// The about window: the version artwork with one OK button. Borderless, dragged by its
// background, and opened centred. It is a top-level window of its own, with an entry in the
// task list, so that a user who loses it behind other windows can find it again.
class Frm_Ver : public Sprite_Window {
    Q_OBJECT
public:
    explicit Frm_Ver(const Screen_Info& screen); // centred on the screen, OK up; not shown yet

signals:
    // A left press on the background: the command panel is to be closed.
    void backgroundPressed();
    // Emitted once when the window closes, by its OK or otherwise; the owner deletes it then
    // (later, not inside this signal: the OK slot is still handling its release).
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Press_Button* ok_ = nullptr;
    Window_Drag* drag_ = nullptr;
    bool closedEmitted_ = false;
};
