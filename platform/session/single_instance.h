#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One clock per settings file. The first start takes a lock on TN.sav.lock beside the settings
// file, which the kernel drops when the program ends however it ends, and listens on a local
// socket in a folder only its user can reach; a later start on the same file finds the lock
// held and asks the running clock, through the socket, to come to the front. Both sides talk
// only to a peer of their own user.
//
// Where no lock can be had (a folder nobody may write, or something other than a regular file
// of the user's own in the lock's place) the socket alone decides, so the clock still starts.
class Single_Instance : public QObject {
    Q_OBJECT
public:
    // socketFolder: a folder only this user can reach (privateSocketFolder); empty for none, and
    // then a later start cannot raise the clock.
    Single_Instance(const QString& settingsFile, const QString& socketFolder);
    ~Single_Instance() override;

    // True when this is the only clock on the file; it then listens for later starts. False
    // when another start of this user's holds the lock (it was asked to come to the front, if
    // it could be reached) or, without a lock, a clock of this user's answered on the socket.
    bool claim();

    // The socket's name: the same for every path that leads to the same file.
    static QString serverName(const QString& settingsFile);

signals:
    void raiseRequested();

private:
    enum class Lock { Taken, Held, None };
    Lock takeLock();
    bool askRunningToRaise();
    void askRunningToRaiseUntilListening();
    // Listens on the socket; a socket already there that no clock of this user answers is
    // left from one that died, and is replaced. False when a clock answers there instead.
    bool listenUnlessAnswered();

    QString lockPath_;
    QString socketPath_;
    int lockFd_ = -1;
    QLocalServer* server_ = nullptr;
};
