#pragma once

#include <QImage>
#include <QPoint>
#include <QWindow>
#include <vector>

// Puts pictures straight onto a shown window on the screen at the minutes of a quiet run,
// past the toolkit's drawing of the window and its copy of the window's pixels, while the rest
// of the program sleeps. Tests bind a fake that records the runs and reaches their minutes on
// demand.
class Window_Paint {
public:
    struct Picture {
        QImage picture; // opaque, put pixel for pixel
        QPoint at;      // its top left corner in the window's pixels
    };
    // What changes on the screen when the local time reaches a minute.
    struct Minute {
        int minute;
        std::vector<Picture> pictures;
    };
    // Minutes of one hour of one day, in ascending order.
    struct Quiet_Run {
        WId window;
        int day;  // of the month
        int hour; // 0 to 23
        std::vector<Minute> minutes;
    };

    virtual ~Window_Paint() = default;
    // Learns ahead what putting onto the window needs, so that no run waits for anything.
    virtual void prepare(WId window) = 0;
    // From now on, whenever the local time reaches a minute of the run, puts its pictures and
    // those of the run's earlier minutes not yet put, in order; also at once for a minute
    // already reached. Replaces a run still going. False, having started nothing, where the
    // window or a picture cannot be drawn so.
    virtual bool putEachMinute(const Quiet_Run& run) = 0;
    // Ends the run and tells the last minute it put, -1 for none. Once it returns, nothing more
    // is put.
    virtual int stopPutting() = 0;
};
