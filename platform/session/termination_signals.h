#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT as a Qt signal on the event loop. The handler only writes a byte
// into a pipe; the pipe's notifier, which also fires inside a message box's own loop, emits
// received(). One object per process; the default handlers come back when it goes.
class Termination_Signals : public QObject {
    Q_OBJECT
public:
    Termination_Signals();
    ~Termination_Signals() override;

signals:
    void received(int signalNumber);

private:
    void drain();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};
