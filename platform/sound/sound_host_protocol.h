#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// The messages between the clock and its sound host (Sound_Host), over a stream socket. Each is
// a frame: its length (4 bytes, little-endian), then its kind (1 byte), the player's channel
// (1 byte) and a sequence number (4 bytes, little-endian); an "Open" adds the file's name as its
// length (4 bytes) and that many bytes of UTF-8, so any character, a line break or a NUL
// included, travels as it is.
namespace sound_host_protocol {

// A frame longer than this is no message of this program (a path is at most 4 KB).
constexpr qsizetype max_frame_bytes = 1 << 20;

// From the clock: one player's command. A "Sound" carries a number the clock gives each sound
// of the channel, so that the report of an earlier sound's end is told apart.
struct Command {
    enum class Kind : quint8 { Open = 1, Close, Stop, Sound };
    Kind kind = Kind::Stop;
    int channel = 0; // 0 to 3
    quint32 sequence = 0;
    QString fileName; // "Open": what to open, empty for nothing
    bool operator==(const Command&) const = default;
};

// From the host: the channel's sound of that number is no longer being carried out.
struct Sound_Ended {
    int channel = 0;
    quint32 sequence = 0;
    bool operator==(const Sound_Ended&) const = default;
};

QByteArray encode(const Command& command);
QByteArray encode(const Sound_Ended& ended);

// What stands at the front of the bytes received so far: a whole message (its frame's bytes
// counted in used), the start of one, or something no peer of this program sends.
enum class Read { Whole, Incomplete, Damaged };

Read readCommand(QByteArrayView bytes, Command& command, qsizetype& used);
Read readSoundEnded(QByteArrayView bytes, Sound_Ended& ended, qsizetype& used);

// Appends to `into` all the socket holds now, without waiting; false once the peer has closed
// its end or the socket failed.
bool receiveWaiting(int socket, QByteArray& into);

} // namespace sound_host_protocol
