/*
 * Turns messages into length-prefixed frames and back, keeping no state between calls. Both
 * encoders build on frame(); both readers let readFrame() check the length and channel, then judge
 * kind and tail themselves. A caller collects bytes with receiveWaiting(), reads from the front
 * until Incomplete, and moves on by `used` after each Whole. The message and `used` are written
 * only with Whole.
 */
#include "platform/sound/sound_host_protocol.h"

#include <QtEndian>
#include <cerrno>
#include <sys/socket.h>

namespace sound_host_protocol {

namespace {

constexpr qsizetype length_bytes = 4;
constexpr qsizetype head_bytes = 1 + 1 + 4; // kind, channel, sequence
constexpr quint8 ended_kind = 1;
constexpr int channel_count = 4;

void appendNumber(QByteArray& bytes, quint32 number) {
    char little[4];
    qToLittleEndian(number, little);
    bytes.append(little, sizeof little);
}

quint32 numberAt(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

QByteArray frame(quint8 kind, int channel, quint32 sequence, const QByteArray& tail) {
    QByteArray bytes;
    // The length leaves out its own four bytes: a "Stop" says 6 and takes 10 bytes; an "Open" of
    // "a.wav" has a tail of 4 + 5, says 15 and takes 19.
    appendNumber(bytes, static_cast<quint32>(head_bytes + tail.size()));
    bytes.append(static_cast<char>(kind));
    bytes.append(static_cast<char>(channel));
    appendNumber(bytes, sequence);
    bytes.append(tail);
    return bytes;
}

struct Frame {
    quint8 kind;
    int channel;
    quint32 sequence;
    // Points into the caller's bytes, so it holds only while they stay unchanged.
    QByteArrayView tail;
};

// The frame at the front: its head read, its tail left to the message's reader.
Read readFrame(QByteArrayView bytes, Frame& frame, qsizetype& used) {
    if (bytes.size() < length_bytes)
        return Read::Incomplete;
    const quint32 length = numberAt(bytes, 0);
    // Judged before waiting for the rest, or a damaged length could keep the caller buffering up
    // to 4 GB. The lower bound keeps the head reads below inside the body.
    if (length < head_bytes || length > max_frame_bytes)
        return Read::Damaged;
    if (bytes.size() < length_bytes + qsizetype(length))
        return Read::Incomplete;
    const QByteArrayView body = bytes.sliced(length_bytes, length);
    frame.kind = static_cast<quint8>(body[0]);
    // Through quint8, so that byte 0xFF gives 255 and not -1 where char is signed; the upper check
    // then suffices for callers that index arrays by channel.
    frame.channel = static_cast<quint8>(body[1]);
    frame.sequence = numberAt(body, 2);
    frame.tail = body.sliced(head_bytes);
    if (frame.channel >= channel_count)
        return Read::Damaged;
    used = length_bytes + length;
    return Read::Whole;
}

} // namespace

QByteArray encode(const Command& command) {
    QByteArray tail;
    if (command.kind == Command::Kind::Open) {
        const QByteArray name = command.fileName.toUtf8();
        appendNumber(tail, static_cast<quint32>(name.size()));
        tail.append(name);
    }
    return frame(static_cast<quint8>(command.kind), command.channel, command.sequence, tail);
}

QByteArray encode(const Sound_Ended& ended) {
    return frame(ended_kind, ended.channel, ended.sequence, {});
}

Read readCommand(QByteArrayView bytes, Command& command, qsizetype& used) {
    Frame frame{};
    qsizetype frameBytes = 0;
    const Read read = readFrame(bytes, frame, frameBytes);
    if (read != Read::Whole)
        return read;
    const auto kind = static_cast<Command::Kind>(frame.kind);
    QString fileName;
    switch (kind) {
    case Command::Kind::Open:
        // The name must fill the tail exactly: 9 bytes must say 5. An empty name is a tail of just
        // four zero bytes. The size test comes first, so the subtraction cannot go negative.
        if (frame.tail.size() < 4 || numberAt(frame.tail, 0) != quint32(frame.tail.size() - 4))
            return Read::Damaged;
        fileName = QString::fromUtf8(frame.tail.sliced(4));
        break;
    case Command::Kind::Close:
    case Command::Kind::Stop:
    case Command::Kind::Sound:
        if (!frame.tail.isEmpty())
            return Read::Damaged;
        break;
    // The cast accepts any byte; 0 or 5, say, ends here.
    default:
        return Read::Damaged;
    }
    command = {kind, frame.channel, frame.sequence, fileName};
    used = frameBytes;
    return Read::Whole;
}

Read readSoundEnded(QByteArrayView bytes, Sound_Ended& ended, qsizetype& used) {
    Frame frame{};
    qsizetype frameBytes = 0;
    const Read read = readFrame(bytes, frame, frameBytes);
    if (read != Read::Whole)
        return read;
    if (frame.kind != ended_kind || !frame.tail.isEmpty())
        return Read::Damaged;
    ended = {frame.channel, frame.sequence};
    used = frameBytes;
    return Read::Whole;
}

bool receiveWaiting(int socket, QByteArray& into) {
    char bytes[4096];
    for (;;) {
        // MSG_DONTWAIT ends the loop with EAGAIN even on the host's blocking socket.
        const ssize_t got = ::recv(socket, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        // Zero is the peer's close; bytes that came before it are already in `into`.
        if (got <= 0)
            return false;
        into.append(bytes, got);
    }
}

} // namespace sound_host_protocol
