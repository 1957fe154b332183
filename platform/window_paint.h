#pragma once

#include <QImage>
#include <QPoint>
#include <QWindow>

// Puts a picture straight onto a shown window on the screen, past the toolkit's drawing of the
// window and its copy of the window's pixels: the clock's one paint in a quiet minute. Tests
// bind a fake that records what was put.
class Window_Paint {
public:
    virtual ~Window_Paint() = default;
    // Puts the opaque picture, pixel for pixel, with its top left corner at `at` in the window's
    // pixels; false, having put nothing, where the window or the picture cannot be drawn so.
    virtual bool put(WId window, const QImage& picture, QPoint at) = 0;
    // Learns ahead what putting onto the window needs, so that the first put waits for nothing.
    virtual void prepare(WId window) = 0;
};
