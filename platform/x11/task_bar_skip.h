#pragma once

#include <QObject>

class QWidget;

// Keeps a window out of task bars and pagers: each time it is shown, before it is mapped, its
// _NET_WM_STATE gets _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER (a window manager
// drops the states of a withdrawn window, and Qt keeps the ones it finds). Does nothing
// outside X.
class Task_Bar_Skip : public QObject {
public:
    explicit Task_Bar_Skip(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};
