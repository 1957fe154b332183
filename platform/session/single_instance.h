#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One clock per settings file. The first start takes a lock file beside the settings file and
// listens on a local socket named after the file's canonical path; a later start on the same
// file finds the lock held and asks the running clock, through the socket, to come to the
// front. A lock left by a killed program is stale and taken over.
class Single_Instance : public QObject {
    Q_OBJECT
public:
    explicit Single_Instance(const QString& settingsFile);
    ~Single_Instance() override;

    // True when this is the only clock on the file; it then listens for later starts. Where no
    // lock file can be made (a folder nobody may write), the socket alone decides.
    bool claim();
    // From a later start: asks the running clock to come to the front, waiting a few seconds
    // for it to listen when it is still starting.
    void raiseRunning();

    // The socket's name: the same for every path that leads to the same file.
    static QString serverName(const QString& settingsFile);

signals:
    void raiseRequested();

private:
    bool askRunningToRaise();
    void listen();

    QString name_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr;
    bool raised_ = false;
};
