#pragma once

#include "platform/window_paint.h"

#include <QList>
#include <utility>

// Records each run and the window prepared for, reaches a run's minutes when the test says so,
// and refuses runs when told to.
class Fake_Window_Paint : public Window_Paint {
public:
    void prepare(WId window) override { prepared = window; }
    bool putEachMinute(const Quiet_Run& run) override {
        stopPutting();
        if (refuses)
            return false;
        runs.append(run);
        putting = true;
        return true;
    }
    int stopPutting() override {
        putting = false;
        return std::exchange(lastPut, -1);
    }

    // The local time reaches a minute: the run going has put its minutes up to it.
    void reach(int minute) {
        if (!putting)
            return;
        for (const Minute& each : runs.last().minutes) {
            if (each.minute <= minute)
                lastPut = each.minute;
        }
    }

    QList<Quiet_Run> runs;
    bool putting = false;
    int lastPut = -1;
    bool refuses = false;
    WId prepared = 0;
};
