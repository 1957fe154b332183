#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT as a Qt signal on the event loop. The handler only writes a byte
// into a pipe; the pipe's notifier, which also fires inside a message box's own loop, emits
// received(). One object per process. Once it goes the three signals are ignored: the program
// is ending by then, and a signal during its teardown must not turn that end into one by signal.
class Termination_Signals : public QObject {
    Q_OBJECT
public:
    Termination_Signals();
    ~Termination_Signals() override;

    // Holds the three signals back in the calling thread and in every thread it starts from
    // now on, until a Termination_Signals watches them: called first thing in main, before any
    // thread exists, so that no signal ends the program before the watcher is there, and no
    // other thread takes them afterwards.
    static void holdUntilWatched();

signals:
    void received(int signalNumber);

private:
    void drain();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};
