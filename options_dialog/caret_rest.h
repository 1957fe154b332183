#pragma once

#include "platform/idle_timer.h"

#include <QObject>
#include <memory>

class QWidget;

// A blinking caret wakes the program and repaints its field twice a second. Once a window has
// been left alone for ten seconds its caret stops blinking and stays shown, as GTK's does; a key
// or a click in the window makes it blink again. The blinking is the application's, so it comes
// back as well when the rest ends with the window.
class Caret_Rest : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds quiet{10000};

    Caret_Rest(QWidget& window, std::unique_ptr<Idle_Timer> timer);
    ~Caret_Rest() override;
    Caret_Rest(const Caret_Rest&) = delete;
    Caret_Rest& operator=(const Caret_Rest&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rest();
    void blinkAgain();

    QWidget& window_;
    std::unique_ptr<Idle_Timer> timer_;
    int flashTime_; // the blinking the desktop asks for
};
