// What the probes of the clock on an X server share: opening the display, a fresh start of the
// clock (its TN.sav removed, the screen cleared) and the colour of the digits.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace x_probe {

// The display in DISPLAY, or a message and nullptr.
inline Display* openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::fprintf(stderr, "no X display\n");
    return display;
}

// Before each run: without TN.sav beside it the clock opens at the top left corner, on a
// cleared screen.
inline void prepareFreshStart(Display* display, const std::string& program) {
    unlink((program.substr(0, program.find_last_of('/') + 1) + "TN.sav").c_str());
    XClearWindow(display, DefaultRootWindow(display));
    XSync(display, False);
}

// The bright green of the time digits.
inline bool isGreen(unsigned long pixel) {
    const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    return g > 120 && r < g / 2 && b < g / 2;
}

} // namespace x_probe
