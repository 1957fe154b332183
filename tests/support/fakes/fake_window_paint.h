#pragma once

#include "platform/window_paint.h"

#include <QList>

// Records each picture put on the screen and where, and the window prepared for; refuses all
// of them when told to.
class Fake_Window_Paint : public Window_Paint {
public:
    struct Put {
        WId window;
        QImage picture;
        QPoint at;
    };
    bool put(WId window, const QImage& picture, QPoint at) override {
        if (refuses)
            return false;
        puts.append({window, picture, at});
        return true;
    }
    void prepare(WId window) override { prepared = window; }

    QList<Put> puts;
    bool refuses = false;
    WId prepared = 0;
};
