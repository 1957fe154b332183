/*
 * Estimates a sound file's decoded size from its first bytes or its length. A RIFF WAVE file is
 * walked chunk by chunk until both format and data are found; any other file counts as its size
 * times compressed_ratio. Reading starts at the device's current position, so it must be at the
 * beginning and able to seek.
 */
#include "platform/decoded_size.h"

#include <QIODevice>
#include <QtEndian>
#include <optional>

namespace {

struct Wave_Format {
    int channels = 0;
    qint64 rate = 0;
    int bitsPerSample = 0;
};

struct Chunk_Header {
    QByteArray tag;
    qint64 size = 0;
};

std::optional<Chunk_Header> readChunkHeader(QIODevice& file) {
    const QByteArray header = file.read(8);
    if (header.size() < 8)
        return std::nullopt;
    // The unsigned 32-bit size is widened to 64 bits, so adding it to a file position cannot
    // overflow.
    return Chunk_Header{header.left(4), qFromLittleEndian<quint32>(header.constData() + 4)};
}

std::optional<Wave_Format> readFormat(QIODevice& file, qint64 size) {
    if (size < 16)
        return std::nullopt;
    const QByteArray body = file.read(16);
    if (body.size() < 16)
        return std::nullopt;
    Wave_Format format;
    format.channels = qFromLittleEndian<quint16>(body.constData() + 2);
    format.rate = qFromLittleEndian<quint32>(body.constData() + 4);
    format.bitsPerSample = qFromLittleEndian<quint16>(body.constData() + 14);
    if (format.channels == 0 || format.rate == 0 || format.bitsPerSample == 0)
        return std::nullopt;
    return format;
}

qint64 waveEstimate(QIODevice& file, int outputRate, int outputFrameBytes) {
    std::optional<Wave_Format> format;
    std::optional<qint64> dataBytes;
    // The two chunks may come in either order. Each seek counts from body, so it does not matter
    // how much readFormat consumed.
    while (!(format && dataBytes)) {
        const std::optional<Chunk_Header> chunk = readChunkHeader(file);
        if (!chunk)
            break;
        const qint64 body = file.pos();
        if (chunk->tag == "fmt ")
            format = readFormat(file, chunk->size);
        else if (chunk->tag == "data")
            dataBytes = qMin(chunk->size, file.size() - body);
        // Chunks are word-aligned.
        if (!file.seek(body + chunk->size + chunk->size % 2))
            break;
    }
    if (!format || !dataBytes)
        return 0;
    // Compressed encodings give their bits a decoded sample too (4 for ADPCM), near enough.
    const qint64 frames = *dataBytes * 8 / (format->bitsPerSample * format->channels);
    // Rounds up to whole output frames: one frame at 44100 Hz becomes two at 48000 Hz.
    return (frames * outputRate + format->rate - 1) / format->rate * outputFrameBytes;
}

} // namespace

qint64 decoded_size::estimate(QIODevice& file, int outputRate, int outputFrameBytes) {
    const QByteArray riff = file.read(12);
    if (riff.size() == 12 && riff.startsWith("RIFF") && riff.mid(8, 4) == "WAVE")
        return waveEstimate(file, outputRate, outputFrameBytes);
    return file.size() * compressed_ratio;
}
