#include "platform/sound/sound_host_link.h"

#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char host_argument[] = "--sound-host";

// The host meets every signal at its default, whatever the clock did with them, and sets its
// own: SIGTERM, SIGINT and SIGHUP are held back until it has (a Ctrl+C meanwhile is ignored then,
// not the end of a host just started).
void resetSignals(posix_spawnattr_t& attributes) {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&held, signal);
    posix_spawnattr_setsigmask(&attributes, &held);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// posix_spawn, unlike fork, is safe in a threaded program, and reports a failed exec (a program
// that is gone) as its own failure. Only the socket goes with the host, as its standard input
// and output.
pid_t spawnHost(const QByteArray& program, int socket) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    resetSignals(attributes);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(host_argument),
                    nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.constData(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

void reapAll(std::vector<pid_t> pids) {
    for (pid_t pid : pids) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

} // namespace

struct Sound_Host_Link::Ending {
    pid_t pid;
    int pidfd;
    std::unique_ptr<QSocketNotifier> notifier;
    ~Ending() {
        notifier.reset();
        close(pidfd);
    }
};

Sound_Host_Link::Sound_Host_Link(QString program) : program_(std::move(program)) {}

// The host sees its input end and ends too; the hosts are reaped on a thread of their own that
// a process ending now does not wait for.
Sound_Host_Link::~Sound_Host_Link() {
    if (running())
        letGo();
    std::vector<pid_t> pids;
    for (const auto& ending : ending_)
        pids.push_back(ending->pid);
    ending_.clear();
    if (!pids.empty())
        std::thread(reapAll, std::move(pids)).detach();
}

bool Sound_Host_Link::start() {
    if (running())
        return true;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0)
        return false;
    // The host's end blocks: the host waits in its event loop, and its reports are small.
    const int flags = fcntl(pair[1], F_GETFL);
    fcntl(pair[1], F_SETFL, flags & ~O_NONBLOCK);
    const pid_t pid = spawnHost(QFile::encodeName(program_), pair[1]);
    close(pair[1]);
    if (pid < 0) {
        close(pair[0]);
        return false;
    }
    socket_ = pair[0];
    pid_ = pid;
    received_.clear();
    unsent_.clear();
    reader_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
    connect(reader_.get(), &QSocketNotifier::activated, this, &Sound_Host_Link::readReports);
    return true;
}

bool Sound_Host_Link::send(const sound_host_protocol::Command& command) {
    if (!running())
        return false;
    unsent_.append(sound_host_protocol::encode(command));
    flush();
    return running();
}

void Sound_Host_Link::setHolding(int channel, bool holding) {
    if (channel < 0 || channel >= channel_count)
        return;
    holding_[channel] = holding;
    if (running() && std::none_of(holding_.begin(), holding_.end(), [](bool h) { return h; }))
        letGo();
}

void Sound_Host_Link::flush() {
    while (!unsent_.isEmpty()) {
        const ssize_t sent =
            ::send(socket_, unsent_.constData(), static_cast<size_t>(unsent_.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!writer_) {
                writer_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Write);
                connect(writer_.get(), &QSocketNotifier::activated, this, &Sound_Host_Link::flush);
            }
            return;
        }
        if (sent <= 0) {
            lose();
            return;
        }
        unsent_.remove(0, sent);
    }
    writer_.reset();
}

void Sound_Host_Link::readReports() {
    if (!sound_host_protocol::receiveWaiting(socket_, received_)) {
        lose();
        return;
    }
    // What is read goes before reporting: a slot may send, let the host go or lose it.
    const QByteArray reports = std::exchange(received_, {});
    qsizetype at = 0;
    for (;;) {
        sound_host_protocol::Sound_Ended ended;
        qsizetype used = 0;
        const auto read =
            sound_host_protocol::readSoundEnded(QByteArrayView(reports).sliced(at), ended, used);
        if (read == sound_host_protocol::Read::Incomplete)
            break;
        if (read == sound_host_protocol::Read::Damaged) {
            kill(pid_, SIGKILL);
            lose();
            return;
        }
        at += used;
        const pid_t host = pid_;
        emit soundEnded(ended.channel, ended.sequence);
        if (pid_ != host)
            return; // the slots let this host go
    }
    received_ = reports.sliced(at);
}

// The host is gone or no good: what it held is lost with it.
void Sound_Host_Link::lose() {
    if (!running())
        return;
    letGo();
    emit lost();
}

void Sound_Host_Link::letGo() {
    reader_.reset();
    writer_.reset();
    close(socket_);
    socket_ = -1;
    holding_.fill(false);
    reapLater(std::exchange(pid_, -1));
}

// A pidfd turns readable once the process has ended, so that waitpid then does not wait.
void Sound_Host_Link::reapLater(pid_t pid) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        std::thread(reapAll, std::vector<pid_t>{pid}).detach();
        return;
    }
    std::unique_ptr<Ending> ending(new Ending{pid, pidfd, nullptr});
    ending->notifier = std::make_unique<QSocketNotifier>(pidfd, QSocketNotifier::Read);
    Ending* which = ending.get();
    connect(ending->notifier.get(), &QSocketNotifier::activated, this, [this, which] {
        waitpid(which->pid, nullptr, WNOHANG);
        // The notifier is in its own signal: it goes once that has returned.
        which->notifier->setEnabled(false);
        which->notifier.release()->deleteLater();
        std::erase_if(ending_, [which](const auto& e) { return e.get() == which; });
    });
    ending_.push_back(std::move(ending));
}
