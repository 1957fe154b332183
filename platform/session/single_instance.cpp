#include "platform/session/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

constexpr int connectMilliseconds = 500;
constexpr int raiseDeadlineMilliseconds = 5000;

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

Single_Instance::Single_Instance(const QString& settingsFile)
    : name_(serverName(settingsFile)), lock_(settingsFile + QStringLiteral(".lock")) {
    // Only a lock whose program has ended is stale, however long the clock has run.
    lock_.setStaleLockTime(0);
}

// The socket goes before the lock: once the lock is free a new clock may listen on the name,
// and closing the old socket would remove the new one's.
Single_Instance::~Single_Instance() {
    delete server_;
}

bool Single_Instance::claim() {
    if (lock_.tryLock(0)) {
        // A socket left by a killed clock would refuse the name.
        QLocalServer::removeServer(name_);
        listen();
        return true;
    }
    if (lock_.error() == QLockFile::LockFailedError)
        return false;
    if (askRunningToRaise())
        return false;
    listen();
    return true;
}

void Single_Instance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server_->nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->disconnectFromServer();
            emit raiseRequested();
        }
    });
}

// A connection is the whole request.
bool Single_Instance::askRunningToRaise() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    raised_ = socket.waitForConnected(connectMilliseconds);
    return raised_;
}

void Single_Instance::raiseRunning() {
    const QDeadlineTimer deadline(raiseDeadlineMilliseconds);
    while (!raised_ && !askRunningToRaise() && !deadline.hasExpired())
        QThread::msleep(50);
}
