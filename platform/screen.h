#pragma once

#include "platform/monitor_layout.h"

#include <QObject>
#include <QRect>
#include <functional>

// The screens as the windows see them: the monitors' rectangles in twips, and the twips in one
// pixel. The desktop has one scale of twips, the primary screen's: on X every monitor reports the
// same logical dpi (a device-pixel ratio of its own scales the drawing, not the coordinates).
class Screen_Info {
public:
    virtual ~Screen_Info() = default;
    virtual int twipsPerPixel() const = 0;
    // Every monitor, the primary first; never empty.
    virtual Monitors monitorsTwips() const = 0;
};

class Qt_Screen_Info : public Screen_Info {
public:
    int twipsPerPixel() const override;
    Monitors monitorsTwips() const override;

    // Calls `changed` whenever a monitor comes or goes, changes size or place, or another one
    // becomes the primary one.
    void watch(std::function<void()> changed);

private:
    void watchEachScreen();

    std::function<void()> changed_;
    QList<QMetaObject::Connection> geometryWatches_;
};
