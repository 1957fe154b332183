#pragma once

#include "platform/wake_source.h"

#include <functional>

// Wakes the clock only when a test says so. A minute boundary, a clock set and a zone change
// reach the clock alike, as one call of fire after the test has moved the fake clock there.
// The calls wakeSoon asks for wait until the test delivers them, where the real source's event
// loop would run them (inside a message box, say). Skipped boundaries are only recorded: the
// test decides when to fire.
class Fake_Wake_Source : public Wake_Source {
public:
    void start(std::function<void()> w) override { wake = std::move(w); }
    void stop() override { wake = nullptr; }
    void wakeSoon() override { ++soonAsked; }
    void skipBoundaries(int count) override { skipping = count; }

    void fire() const {
        if (wake)
            wake();
    }
    void deliverSoon() {
        while (soonAsked > 0) {
            --soonAsked;
            fire();
        }
    }

    std::function<void()> wake;
    int soonAsked = 0;
    int skipping = 0; // the boundaries the clock last asked to sleep through
};
