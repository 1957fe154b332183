/*
 * Stops the application's caret blinking once the window has been quiet long enough, and puts back
 * the flash time saved at construction on the next counted event or on destruction.
 */
#include "options_dialog/caret_rest.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

Caret_Rest::Caret_Rest(QWidget& window, std::unique_ptr<Idle_Timer> timer)
    : window_(window), timer_(std::move(timer)), flashTime_(QApplication::cursorFlashTime()) {
    // The filter sits on the application, so it sees events of other windows too; eventFilter
    // narrows them by window().
    qApp->installEventFilter(this);
    timer_->start(quiet, [this] { rest(); });
}

Caret_Rest::~Caret_Rest() {
    QApplication::setCursorFlashTime(flashTime_);
}

// Only what the user does counts: keys, clicks and text input in any widget of the window.
bool Caret_Rest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &window_)
            blinkAgain();
        break;
    default:
        break;
    }
    // False lets the event go on to its widget.
    return false;
}

void Caret_Rest::rest() {
    QApplication::setCursorFlashTime(0);
}

void Caret_Rest::blinkAgain() {
    if (QApplication::cursorFlashTime() != flashTime_)
        QApplication::setCursorFlashTime(flashTime_);
    timer_->start(quiet, [this] { rest(); });
}
