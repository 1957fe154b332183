#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

// Calls back once a quiet spell has passed; each start begins the spell again.
class Idle_Timer {
public:
    virtual ~Idle_Timer() = default;
    virtual void start(std::chrono::milliseconds quiet, std::function<void()> due) = 0;
};

class Qt_Idle_Timer : public Idle_Timer {
public:
    void start(std::chrono::milliseconds quiet, std::function<void()> due) override;

private:
    QTimer timer_;
    std::function<void()> due_;
};
