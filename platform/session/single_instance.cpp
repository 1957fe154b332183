#include "platform/session/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int connectMilliseconds = 500;
// A clock takes the lock and listens straight after: only a clock stopped in between, or one
// with another socket folder (started with another XDG_RUNTIME_DIR), keeps a later start
// waiting this long.
constexpr int listenDeadlineMilliseconds = 2000;

bool peerIsThisUser(qintptr socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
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
    delete server_;
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool Single_Instance::claim() {
    switch (takeLock()) {
    case Lock::Taken:
        // A socket left by a clock that died would refuse the name.
        if (!socketPath_.isEmpty())
            QLocalServer::removeServer(socketPath_);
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
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server_->nextPendingConnection()) {
            // A connection is the whole request.
            const bool ownUser = peerIsThisUser(caller->socketDescriptor());
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->disconnectFromServer();
            if (ownUser)
                emit raiseRequested();
        }
    });
    if (server_->listen(socketPath_))
        return true;
    if (server_->serverError() == QAbstractSocket::AddressInUseError) {
        if (askRunningToRaise())
            return false;
        QLocalServer::removeServer(socketPath_);
        server_->listen(socketPath_);
    }
    // A clock that cannot listen still runs; a later start then opens a second one.
    return true;
}

bool Single_Instance::askRunningToRaise() {
    if (socketPath_.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    return socket.waitForConnected(connectMilliseconds) &&
           peerIsThisUser(socket.socketDescriptor());
}

void Single_Instance::askRunningToRaiseUntilListening() {
    const QDeadlineTimer deadline(listenDeadlineMilliseconds);
    while (!socketPath_.isEmpty() && !askRunningToRaise() && !deadline.hasExpired())
        QThread::msleep(20);
}
