#include "platform/session/termination_signals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> handled = {SIGTERM, SIGHUP, SIGINT};
volatile std::sig_atomic_t writeEnd = -1;

sigset_t handledSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : handled)
        sigaddset(&set, signalNumber);
    return set;
}

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a wake-up; dropping this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

void setDisposition(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handled)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

void Termination_Signals::holdUntilWatched() {
    const sigset_t set = handledSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

Termination_Signals::Termination_Signals() {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) {
        writeEnd = pipe_[1];
        notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &Termination_Signals::drain);
        setDisposition(onSignal);
    }
    // Signals held back since the start arrive now, through the pipe (without one, as they
    // always would).
    const sigset_t set = handledSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Ignored before the pipe closes, so that no handler writes into a closed or reused descriptor.
Termination_Signals::~Termination_Signals() {
    setDisposition(SIG_IGN);
    writeEnd = -1;
    for (int fd : pipe_) {
        if (fd >= 0)
            ::close(fd);
    }
}

void Termination_Signals::drain() {
    unsigned char byte = 0;
    while (::read(pipe_[0], &byte, 1) == 1)
        emit received(byte);
}
