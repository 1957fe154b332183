#include "platform/session/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int connectMilliseconds = 500;
// A clock takes the lock and listens straight after: only a clock stopped in between, or one
// with another socket folder (started with another XDG_RUNTIME_DIR), keeps a later start
// waiting this long.
constexpr int listenDeadlineMilliseconds = 2000;
// Callers queued before the clock answers; more are refused for now and try again.
constexpr int listenBacklog = 50;

bool peerIsThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

// False for no path, or one too long for a socket address.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray encoded = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    return true;
}

// A listener whose queue is full refuses for now; the call is tried again until the deadline.
bool connectBefore(int fd, const sockaddr_un& address, const QDeadlineTimer& deadline) {
    const auto* to = reinterpret_cast<const sockaddr*>(&address);
    while (::connect(fd, to, sizeof address) != 0) {
        if (errno != EAGAIN || deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

void removeSocket(const QString& path) {
    ::unlink(QFile::encodeName(path).constData());
}

// A regular file of this user's own: a link, a FIFO, a folder or a device is never opened, and
// a file of another user's would let that user hold the lock.
bool isOwnRegularFile(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace

QString Single_Instance::serverName(const QString& settingsFile) {
    const QFileInfo file(settingsFile);
    // A missing file has no canonical path of its own; its folder's leads to it the same way.
    QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty())
        canonical =
            QFileInfo(file.absolutePath()).canonicalFilePath() + QLatin1Char('/') + file.fileName();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("tessellon-") + QString::fromLatin1(hash);
}

Single_Instance::Single_Instance(const QString& settingsFile, const QString& socketFolder)
    : lockPath_(settingsFile + QStringLiteral(".lock")) {
    if (!socketFolder.isEmpty())
        socketPath_ = socketFolder + QLatin1Char('/') + serverName(settingsFile);
}

// The socket goes before the lock: once the lock is free a new clock may listen on the name,
// and closing the old socket would remove the new one's.
Single_Instance::~Single_Instance() {
    if (listenFd_ >= 0) {
        delete callers_;
        ::close(listenFd_);
        removeSocket(socketPath_);
    }
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool Single_Instance::claim() {
    switch (takeLock()) {
    case Lock::Taken:
        // A socket left by a clock that died would refuse the name.
        if (!socketPath_.isEmpty())
            removeSocket(socketPath_);
        listenUnlessAnswered();
        return true;
    case Lock::Held:
        // Another start of this user's holds the lock: one clock per file, whether or not it
        // can be told to come to the front.
        askRunningToRaiseUntilListening();
        return false;
    case Lock::None:
        return listenUnlessAnswered();
    }
    return true;
}

// Opened without waiting (a FIFO would hold the open) and without following a link; the lock is
// tried, never waited for.
Single_Instance::Lock Single_Instance::takeLock() {
    const QByteArray path = QFile::encodeName(lockPath_);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && !isOwnRegularFile(info))
        return Lock::None;
    const int fd =
        ::open(path.constData(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Lock::None;
    if (::fstat(fd, &info) != 0 || !isOwnRegularFile(info)) {
        ::close(fd);
        return Lock::None;
    }
    // A lock file left readable by others (an older clock made it so) would let them hold it.
    ::fchmod(fd, 0600);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return Lock::Taken;
    }
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Lock::Held : Lock::None;
}

bool Single_Instance::listenUnlessAnswered() {
    if (socketPath_.isEmpty())
        return true;
    if (!listen() && errno == EADDRINUSE) {
        if (askRunningToRaise())
            return false;
        removeSocket(socketPath_);
        listen();
    }
    // A clock that cannot listen still runs; a later start then opens a second one.
    return true;
}

bool Single_Instance::listen() {
    sockaddr_un address{};
    if (!socketAddress(socketPath_, address)) {
        errno = ENAMETOOLONG;
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    if (::listen(fd, listenBacklog) != 0) {
        const int error = errno;
        ::close(fd);
        removeSocket(socketPath_);
        errno = error;
        return false;
    }
    listenFd_ = fd;
    callers_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(callers_, &QSocketNotifier::activated, this, &Single_Instance::answerCallers);
    return true;
}

// A connection is the whole request.
void Single_Instance::answerCallers() {
    int caller;
    while ((caller = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        const bool ownUser = peerIsThisUser(caller);
        ::close(caller);
        if (ownUser)
            emit raiseRequested();
    }
}

bool Single_Instance::askRunningToRaise() {
    sockaddr_un address{};
    if (!socketAddress(socketPath_, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const bool answered =
        connectBefore(fd, address, QDeadlineTimer(connectMilliseconds)) && peerIsThisUser(fd);
    ::close(fd);
    return answered;
}

void Single_Instance::askRunningToRaiseUntilListening() {
    const QDeadlineTimer deadline(listenDeadlineMilliseconds);
    while (!socketPath_.isEmpty() && !askRunningToRaise() && !deadline.hasExpired())
        QThread::msleep(20);
}
