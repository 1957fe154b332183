#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// A window mapped in the instant a window manager starts can stay unmapped for good: the
// manager has already taken over map requests but drops the ones it gets before its start is
// done (seen with openbox started together with the clock). Until the window is first exposed
// or a window manager manages it, this asks the X server to map it again twice a second. Does
// nothing outside X.
class Map_Retry : public QObject {
public:
    explicit Map_Retry(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retry();

    QWidget& window_;
    QTimer timer_;
};
