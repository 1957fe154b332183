#pragma once

#include "sprite_window/sprite_slot.h"
#include "sprite_window/sprite_window.h"
#include "timekeeping/clock_face.h"
#include "timekeeping/mdl1.h"

#include <QImage>
#include <QPoint>
#include <array>
#include <optional>

class QTimer;
class Window_Drag;

// The clock window: a borderless face of sprites, 18 x 10 layout units. The coordinator's load
// sequence places it and hands it the face it starts with; showing it ticks once at once, and
// once started the wake source (Timer1) drives the clock tick for the whole run whenever the
// face can change. The left button drags the clock, the right button asks for the command panel
// at the pointer. A close request from the window manager does not close it: it asks for End.
class Frm_Base : public Sprite_Window, public Clock_Face {
    Q_OBJECT
public:
    explicit Frm_Base(Mdl1& m); // the slots made, the date row placed; not shown yet
    ~Frm_Base() override;

    // No time and no date: the blank digits, day and weekday, the colon shown.
    void showBlankFace();
    // From now until the clock goes, the wake source runs tick().
    void startTicking();

    // One clock tick. The wake source runs it from the event loop and goes on firing while a
    // tick waits in a message box, so later ticks run nested inside the box. A quiet run of the
    // minutes after it may follow (see startQuietRun()).
    void tick();

    // Whatever the program handles ends a quiet run, having first brought the face's state up
    // to the minute the screen shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Clock_Face
    void setSlot(Face_Slot slot, const QString& sprite) override;
    void applyLayout(Time_Row_Layout layout) override;
    void takeFocus() override;

signals:
    // A right press, or the Menu key: show the command panel there.
    void panelRequested(QPoint topLeftTwips, bool fromKeyboard);
    void panelHideRequested(); // a left press: hide the command panel
    void dragFinished();       // a drag that moved the clock has ended
    void closeRequested();     // the window manager asked the clock to close

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The Menu key or Shift+F10 opens the command panel at the clock.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Sprite_Slot* slot(Face_Slot which) const { return slots_[static_cast<int>(which)]; }

    void createSlots();
    // A press on the background (no slot) or on a slot, twips relative to that element; the
    // pointer's screen position in pixels.
    void pressed(std::optional<Face_Slot> element, Qt::MouseButton button, Qt::MouseButtons buttons,
                 QPoint twips, QPointF screenPixels);
    // element: the one pressed, none for the background or the keyboard.
    void requestPanel(std::optional<Face_Slot> element, QPoint desktopTwips,
                      bool fromKeyboard = false);
    void describeFace();
    void readDigitsAhead();
    void startQuietRun();
    std::optional<QPoint> digitCorner(Face_Slot which) const;
    void endQuietRun();

    Mdl1& m_;
    std::array<Sprite_Slot*, 9> slots_{};
    Window_Drag* drag_ = nullptr;
    QTimer* digitsReadAhead_ = nullptr;
    int describedMinute_ = -1;
    int describedDay_ = -1;

    // The window paint puts the minutes after the face's one on the screen; the face's state
    // stays at its minute until the run ends.
    bool quietRun_ = false;
    std::array<QImage, 10> digitPictures_; // the digits' 1x drawings, from the read ahead
};
