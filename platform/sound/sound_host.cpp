#include "platform/sound/sound_host.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

using sound_host_protocol::Command;

namespace {

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(fd, bytes.constData() + sent,
                                       static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        sent += written;
    }
    return true;
}

} // namespace

Sound_Host::Sound_Host(int socket, QString decoderProgram)
    : socket_(socket), audio_(std::move(decoderProgram)), notifier_(socket, QSocketNotifier::Read) {
    for (int channel = 0; channel < Sdl_Audio::channel_count; ++channel)
        players_[channel] = std::make_unique<Mixer_Sound_Player>(audio_, channel);
    connect(&notifier_, &QSocketNotifier::activated, this, &Sound_Host::readCommands);
    check_.setInterval(check_milliseconds);
    connect(&check_, &QTimer::timeout, this, &Sound_Host::checkPlaying);
}

// The process ends after this: nothing waits on the device, and the players' decodings end at
// once with their children.
Sound_Host::~Sound_Host() {
    audio_.prepareForExit();
    for (auto& player : players_)
        player.reset();
}

void Sound_Host::readCommands() {
    if (!sound_host_protocol::receiveWaiting(socket_, received_)) {
        finish();
        return;
    }
    for (;;) {
        Command command;
        qsizetype used = 0;
        const auto read = sound_host_protocol::readCommand(received_, command, used);
        if (read == sound_host_protocol::Read::Incomplete)
            break;
        if (read == sound_host_protocol::Read::Damaged) {
            finish();
            return;
        }
        received_.remove(0, used);
        carryOut(command);
        if (finished_)
            return;
    }
}

void Sound_Host::carryOut(const Command& command) {
    Mixer_Sound_Player& player = *players_[command.channel];
    // The clock counts a channel silent from its own Stop, Close or Open: no report is due.
    watched_[command.channel].reset();
    switch (command.kind) {
    case Command::Kind::Open:
        player.setFileName(command.fileName);
        player.command(Sound_Player::Command::Open);
        break;
    case Command::Kind::Close:
        player.command(Sound_Player::Command::Close);
        break;
    case Command::Kind::Stop:
        player.command(Sound_Player::Command::Stop);
        break;
    case Command::Kind::Sound:
        player.command(Sound_Player::Command::Sound);
        watched_[command.channel] = command.sequence;
        checkPlaying(); // a sound that could not start is reported at once
        break;
    }
}

void Sound_Host::checkPlaying() {
    bool watching = false;
    for (int channel = 0; channel < Sdl_Audio::channel_count; ++channel) {
        if (!watched_[channel])
            continue;
        if (players_[channel]->playing()) {
            watching = true;
            continue;
        }
        const sound_host_protocol::Sound_Ended ended{channel, *watched_[channel]};
        watched_[channel].reset();
        if (!writeAll(socket_, sound_host_protocol::encode(ended))) {
            finish();
            return;
        }
    }
    if (!watching)
        check_.stop();
    else if (!check_.isActive())
        check_.start();
}

void Sound_Host::finish() {
    if (finished_)
        return;
    finished_ = true;
    notifier_.setEnabled(false);
    check_.stop();
    emit finished();
}

bool sound_host::isCalled(int argc, char* argv[]) {
    return argc >= 2 && std::strcmp(argv[1], argument) == 0;
}

int sound_host::run(int argc, char* argv[]) {
    // Ctrl+C in the clock's terminal, or the terminal's hang-up, reach the whole process group:
    // the clock ends its own way and then lets this host go. The clock starts the host with them
    // held back, so that one sent meanwhile is ignored now. A write to a clock that is gone
    // fails instead of ending the host.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t terminal;
    sigemptyset(&terminal);
    sigaddset(&terminal, SIGINT);
    sigaddset(&terminal, SIGHUP);
    pthread_sigmask(SIG_UNBLOCK, &terminal, nullptr);
    // SIGTERM ends the host in order (its decoding children with it): held back before any
    // thread exists and taken from a signalfd. It is also what the host gets should the clock
    // die first.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int terminated = signalfd(-1, &term, SFD_CLOEXEC | SFD_NONBLOCK);
    // The socket moves off standard input and output, so that nothing a library prints can
    // reach the clock as a message.
    const int socket = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (socket < 0)
        return 1;
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    dup2(nothing, STDIN_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    close(nothing);

    QCoreApplication app(argc, argv);
    Sound_Host host(socket, QStringLiteral("/proc/self/exe"));
    QObject::connect(&host, &Sound_Host::finished, &app, &QCoreApplication::quit);
    std::optional<QSocketNotifier> termination;
    if (terminated >= 0) {
        termination.emplace(terminated, QSocketNotifier::Read);
        QObject::connect(&*termination, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
