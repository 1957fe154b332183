#pragma once

#include "sprite_window/sprite_slot.h"

#include <QObject>
#include <vector>

// A slot that acts as a press button, left button only: a press shows the down sprite, a move
// shows up outside the slot and down inside, a release inside emits triggered(). The command
// decides when to show the up sprite again (some keep the button down while they run). The
// keyboard and screen readers reach it too: Space on it or its Press action emits triggered().
class Press_Button : public QObject {
    Q_OBJECT
public:
    // name: what screen readers call the button.
    Press_Button(Sprite_Slot* slot, Sprite up, Sprite down, const QString& name);

    void showUp();
    void showDown();
    Sprite_Slot* slot() const { return slot_; }

signals:
    void triggered();

private:
    Sprite_Slot* slot_;
    Sprite up_;
    Sprite down_;
};

// The command panel's buttons: the slot under the pointer is highlighted and the others shown
// normal; any mouse button released inside a slot, and a slot's activated() (Space, a screen
// reader's Press), emits triggered() with the slot's index.
class Hover_Buttons : public QObject {
    Q_OBJECT
public:
    struct Button {
        Sprite_Slot* slot;
        Sprite normal;
        Sprite highlighted;
    };

    explicit Hover_Buttons(std::vector<Button> buttons, QObject* parent = nullptr);

    void highlight(int index); // -1 shows every button normal
    void showAllNormal() { highlight(-1); }
    int highlighted() const { return highlighted_; } // -1 for none
    int count() const { return static_cast<int>(buttons_.size()); }

signals:
    void triggered(int index);

private:
    std::vector<Button> buttons_;
    int highlighted_ = -1;
};
