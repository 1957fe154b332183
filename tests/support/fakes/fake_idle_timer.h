#pragma once

#include "platform/idle_timer.h"

// Holds the latest start; a test ends the quiet spell with fire().
struct Fake_Idle_Timer : Idle_Timer {
    void start(std::chrono::milliseconds quiet, std::function<void()> due) override {
        lastQuiet = quiet;
        due_ = std::move(due);
        ++starts;
    }
    void fire() {
        auto due = std::exchange(due_, nullptr);
        if (due)
            due();
    }
    bool running() const { return bool(due_); }

    std::chrono::milliseconds lastQuiet{};
    int starts = 0;

private:
    std::function<void()> due_;
};
