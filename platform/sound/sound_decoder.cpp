#include "platform/sound/sound_decoder.h"

#include "platform/sound/decode_cancel.h"
#include "platform/sound/decoder_child.h"
#include "platform/sound/sdl_library.h"

#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A decoding child and the read end of its output; one that has not been waited for is killed.
class Child {
public:
    Child(pid_t pid, int output) : pid_(pid), output_(output) {}
    ~Child() {
        close(output_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    enum class Read { Done, Ended, Failed }; // Ended: the child closed its output first

    // Reads exactly size bytes unless the deadline passes, the cancel flag rises or the child
    // ends or fails first.
    Read read(void* into, std::int64_t size, Clock::time_point deadline,
              const Decode_Cancel* cancel) {
        auto* bytes = static_cast<char*>(into);
        while (size > 0) {
            if (!wait(deadline, cancel))
                return Read::Failed;
            const ssize_t got =
                ::read(output_, bytes,
                       static_cast<size_t>(qMin<std::int64_t>(size, std::int64_t(1) << 20)));
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got < 0)
                return Read::Failed;
            if (got == 0)
                return Read::Ended;
            bytes += got;
            size -= got;
        }
        return Read::Done;
    }

    // Whether the child has ended with status 0 by the deadline.
    bool endedWell(Clock::time_point deadline) {
        int status = 0;
        for (;;) {
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            if (done < 0 && errno != EINTR)
                return false;
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    // Whether there is output to read (or its end) before the deadline and no cancel.
    bool wait(Clock::time_point deadline, const Decode_Cancel* cancel) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd fds[2] = {{output_, POLLIN, 0}, {cancel ? cancel->fd() : -1, POLLIN, 0}};
            const int ready = poll(fds, 2, static_cast<int>(left.count()) + 1);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0 || fds[1].revents != 0)
                return false;
            if (fds[0].revents != 0)
                return true;
        }
    }

    pid_t pid_;
    int output_;
};

// The signals the child must meet at their default, whatever the clock did with them: the
// limits end it by SIGXCPU, and SIGPIPE ends it once no one reads.
void resetSignals(posix_spawnattr_t& attributes) {
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGXCPU, SIGXFSZ, SIGTERM, SIGINT, SIGHUP, SIGALRM})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// posix_spawn, unlike fork, is safe in a threaded program: the child runs nothing of the
// clock's before it executes the decoder.
std::unique_ptr<Child> spawn(const QByteArray& program, const std::vector<QByteArray>& arguments) {
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    // Nothing else of the clock's goes with it (a lock held open, a socket).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    resetSignals(attributes);
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (failed != 0) {
        close(pipe[0]);
        return nullptr;
    }
    return std::make_unique<Child>(pid, pipe[0]);
}

} // namespace

Sound_Decoder::Sound_Decoder(QString program, Limits limits)
    : program_(std::move(program)), limits_(limits) {}

std::optional<Sound_Decoder::Samples> Sound_Decoder::decode(const QString& path,
                                                            const Memory& memory,
                                                            const Decode_Cancel* cancel) const {
    const Clock::time_point deadline = Clock::now() + limits_.deadline;
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(limits_.deadline).count();
    const std::unique_ptr<Child> child =
        spawn(QFile::encodeName(program_),
              {decoder_child::argument, QByteArray::number(qint64(limits_.maxBytes)),
               QByteArray::number(qint64(seconds)), QFile::encodeName(path)});
    if (!child)
        return std::nullopt;
    char count[8];
    if (child->read(count, sizeof count, deadline, cancel) != Child::Read::Done)
        return std::nullopt;
    const auto size = static_cast<std::int64_t>(qFromLittleEndian<quint64>(count));
    if (size <= 0 || size > limits_.maxBytes || size % device_format::frame_bytes != 0)
        return std::nullopt;
    auto* bytes = static_cast<std::uint8_t*>(memory.allocate(static_cast<std::size_t>(size)));
    if (!bytes)
        return std::nullopt;
    char more = 0;
    const bool whole = child->read(bytes, size, deadline, cancel) == Child::Read::Done &&
                       child->read(&more, 1, deadline, cancel) == Child::Read::Ended &&
                       child->endedWell(deadline);
    if (!whole) {
        memory.release(bytes);
        return std::nullopt;
    }
    return Samples{bytes, size};
}
