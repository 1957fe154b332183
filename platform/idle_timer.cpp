/*
 * Restarts one single-shot timer on each call; its timeout, connected once, runs the latest
 * callback.
 */
#include "platform/idle_timer.h"

void Qt_Idle_Timer::start(std::chrono::milliseconds quiet, std::function<void()> due) {
    if (!due_) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { due_(); });
    }
    due_ = std::move(due);
    timer_.start(quiet);
}
