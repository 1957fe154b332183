#pragma once

#include "platform/screen.h"

// A 1024 x 768 pixel screen at 96 dpi unless a test says otherwise.
class Fake_Screen : public Screen_Info {
public:
    int widthTwips() const override { return width; }
    int heightTwips() const override { return height; }
    int twipsPerPixel() const override { return perPixel; }

    int width = 15360;
    int height = 11520;
    int perPixel = 15;
};
