/*
 * Walks the chunks of a RIFF WAVE file to learn the layout of its samples, and from that estimates
 * their size once decoded. readWaveHeader checks the 12 leading bytes, then reads chunk headers
 * until the format and the data chunk are both found, in either order. decodedBytesEstimate builds
 * on it, while withinDeviceLimits judges a header already read. The functions share the file's
 * position, so both that start a reading seek to the beginning first.
 */
#include "platform/sound/wave_header.h"

#include <QIODevice>
#include <QtEndian>

namespace {

struct Chunk_Header {
    QByteArray tag;
    qint64 size = 0;
};

std::optional<Chunk_Header> readChunkHeader(QIODevice& file) {
    const QByteArray header = file.read(8);
    if (header.size() < 8)
        return std::nullopt;
    return Chunk_Header{header.left(4), qFromLittleEndian<quint32>(header.constData() + 4)};
}

bool isRiffWave(QIODevice& file) {
    const QByteArray riff = file.read(12);
    return riff.size() == 12 && riff.startsWith("RIFF") && riff.mid(8, 4) == "WAVE";
}

} // namespace

std::optional<Wave_Header> readWaveHeader(QIODevice& file) {
    if (!file.seek(0) || !isRiffWave(file))
        return std::nullopt;
    Wave_Header header;
    bool formatRead = false;
    bool dataFound = false;
    while (!(formatRead && dataFound)) {
        const std::optional<Chunk_Header> chunk = readChunkHeader(file);
        if (!chunk)
            return std::nullopt;
        // The skip counts from here, however much of the chunk was read: an 18-byte format at 20
        // leads on to 38, a 5-byte chunk at 20 to 26 with its padding byte.
        const qint64 body = file.pos();
        if (chunk->tag == "fmt ") {
            const QByteArray format = file.read(16);
            if (chunk->size < 16 || format.size() < 16)
                return std::nullopt;
            header.formatTag = qFromLittleEndian<quint16>(format.constData());
            header.channels = qFromLittleEndian<quint16>(format.constData() + 2);
            // Capped so that the cast cannot turn a huge rate negative.
            header.rate = static_cast<int>(
                qMin<quint32>(qFromLittleEndian<quint32>(format.constData() + 4), INT_MAX));
            header.bitsPerSample = qFromLittleEndian<quint16>(format.constData() + 14);
            formatRead = true;
        } else if (chunk->tag == "data") {
            header.dataOffset = body;
            header.dataBytes = chunk->size;
            dataFound = true;
        }
        // Chunks are word-aligned.
        if (!(formatRead && dataFound) && !file.seek(body + chunk->size + chunk->size % 2))
            return std::nullopt;
    }
    // decodedBytesEstimate divides by all three.
    if (header.channels == 0 || header.rate == 0 || header.bitsPerSample == 0)
        return std::nullopt;
    return header;
}

bool withinDeviceLimits(const Wave_Header& header) {
    const int bits = header.bitsPerSample;
    const bool knownSize =
        bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
    return header.rate >= wave_limits::min_rate && header.rate <= wave_limits::max_rate &&
           header.channels >= 1 && header.channels <= wave_limits::max_channels && knownSize;
}

qint64 decodedBytesEstimate(QIODevice& file, int outputRate, int outputFrameBytes) {
    if (!file.seek(0) || !isRiffWave(file))
        return file.size() * wave_compressed_ratio;
    const std::optional<Wave_Header> header = readWaveHeader(file);
    if (!header)
        return 0;
    const qint64 dataBytes = qMin(header->dataBytes, file.size() - header->dataOffset);
    // 1000 bytes of 16-bit stereo are 8000 / 32 = 250 frames; from 22050 to 44100 Hz at 4 bytes a
    // frame they become 500 frames, 2000 bytes. A part of an output frame counts as a whole one.
    const qint64 frames = dataBytes * 8 / (header->bitsPerSample * header->channels);
    return (frames * outputRate + header->rate - 1) / header->rate * outputFrameBytes;
}
