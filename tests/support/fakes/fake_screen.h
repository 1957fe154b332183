#pragma once

#include "platform/screen.h"

// A 1024 x 768 pixel screen at 96 dpi unless a test says otherwise: one monitor of width by
// height at the origin, or the monitors a test lists (the primary first).
class Fake_Screen : public Screen_Info {
public:
    int twipsPerPixel() const override { return perPixel; }
    Monitors monitorsTwips() const override {
        return monitors.isEmpty() ? Monitors{QRect(0, 0, width, height)} : monitors;
    }

    int width = 15360;
    int height = 11520;
    int perPixel = 15;
    Monitors monitors;
};
