#pragma once

#include "platform/sound/mixer_sound_player.h"
#include "platform/sound/sdl_audio.h"
#include "platform/sound/sound_host_protocol.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

// The process that plays the clock's sounds, so that SDL2, SDL2_mixer and the libraries they
// pull in (about 60, codecs and sound-server clients among them), which cannot be unloaded, are
// loaded into it and not into the clock; it lives only while the clock holds a sound, and its
// end gives all of it back. The program runs it when called as
//   PROGRAM --sound-host
// with a stream socket as its standard input and output: it reads sound_host_protocol's commands
// and carries them out on one Sdl_Audio's four Mixer_Sound_Players, which decode through
// `/proc/self/exe --decode-sound` as the clock's own would. While a channel plays it is looked at
// every check_milliseconds; once it has stopped the host reports the sound's end. The host ends
// when its input ends (the clock closed the socket or is gone), on SIGTERM (also sent should the
// clock die first), or on a message it cannot read; SIGINT and SIGHUP sent to the terminal's
// process group are the clock's to handle, and the host ignores them.
class Sound_Host : public QObject {
    Q_OBJECT
public:
    static constexpr int check_milliseconds = 100;

    // socket: the connection to the clock, read and written here; decoderProgram as Sdl_Audio's.
    Sound_Host(int socket, QString decoderProgram);
    ~Sound_Host() override;

signals:
    void finished(); // the clock is gone or has let this host go

private:
    void readCommands();
    void carryOut(const sound_host_protocol::Command& command);
    void checkPlaying();
    void finish();

    int socket_;
    Sdl_Audio audio_;
    std::array<std::unique_ptr<Mixer_Sound_Player>, Sdl_Audio::channel_count> players_;
    // The sound of each channel whose end is still to be reported, by its number.
    std::array<std::optional<quint32>, Sdl_Audio::channel_count> watched_;
    QByteArray received_;
    QSocketNotifier notifier_;
    QTimer check_;
    bool finished_ = false;
};

namespace sound_host {

constexpr char argument[] = "--sound-host";

// Whether the program was called as the sound host (its first argument is `argument`).
bool isCalled(int argc, char* argv[]);
// Runs the host on standard input and output until it ends; the process's status.
int run(int argc, char* argv[]);

} // namespace sound_host
