#pragma once

#include "platform/sound/sound_host_protocol.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;

// The clock's end of its sound host (Sound_Host): starts `program --sound-host` on a socket pair
// when a player needs it, writes the players' commands and reads the host's reports as they
// come, and lets the host go (closes the socket, and the host ends) once no player holds a sound
// in it. Nothing of it runs while no host does. Every host it started is reaped when it has
// ended, through a pidfd, without waiting. A host that ends by itself, fails a write or sends
// what no host sends is lost: lost() says so at once, also from inside send(), and the next
// start() starts another. Writes never block and never raise SIGPIPE.
class Sound_Host_Link : public QObject {
    Q_OBJECT
public:
    static constexpr int channel_count = 4;

    explicit Sound_Host_Link(QString program);
    ~Sound_Host_Link() override; // lets a running host go; an ending one is not waited for

    // Whether a host runs: started now if none did; false when it cannot be started.
    bool start();
    bool running() const { return socket_ >= 0; }
    // Sends the command to the running host; false when none runs or it was lost now.
    bool send(const sound_host_protocol::Command& command);
    // Whether the channel's player holds a sound in the host; once none does, the host goes.
    void setHolding(int channel, bool holding);

signals:
    void soundEnded(int channel, quint32 sequence);
    void lost();

private:
    struct Ending; // a host let go or lost, until it is reaped

    void readReports();
    void flush();
    void lose();
    void letGo();
    void reapLater(pid_t pid);

    QString program_;
    int socket_ = -1;
    pid_t pid_ = -1;
    std::unique_ptr<QSocketNotifier> reader_;
    std::unique_ptr<QSocketNotifier> writer_; // only while writes wait for room
    QByteArray received_;
    QByteArray unsent_;
    std::array<bool, channel_count> holding_{};
    std::vector<std::unique_ptr<Ending>> ending_;
};
