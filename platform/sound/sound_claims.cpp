#include "platform/sound/sound_claims.h"

#include "platform/sound/sdl_library.h"
#include "platform/sound/wave_header.h"

#include <QIODevice>
#include <QtEndian>
#include <cmath>

namespace {

constexpr qint64 ogg_tail_bytes = 65536; // a page is at most 65307 bytes

std::optional<Sound_Claims> flacClaims(const QByteArray& head) {
    // "fLaC", then the STREAMINFO block first: 4 bytes of block header, 10 of block and frame
    // sizes, then 20 bits of rate, 3 of channels - 1, 5 of bits - 1 and 36 of frames.
    if (head.size() < 26 || (head[4] & 0x7f) != 0)
        return std::nullopt;
    const quint64 fields = qFromBigEndian<quint64>(head.constData() + 18);
    const qint64 frames = static_cast<qint64>(fields & 0xf'ffff'ffffULL);
    return Sound_Claims{static_cast<int>(fields >> 44), static_cast<int>((fields >> 41) & 7) + 1,
                        frames == 0 ? -1 : frames};
}

// An 80-bit IEEE extended number, as AIFF writes its rate; 0 for what is no rate.
int extendedRate(const char* bytes) {
    const int exponent = ((bytes[0] & 0x7f) << 8 | static_cast<quint8>(bytes[1])) - 16383;
    const quint64 mantissa = qFromBigEndian<quint64>(bytes + 2);
    if ((bytes[0] & 0x80) != 0 || exponent > 40)
        return 0;
    return static_cast<int>(std::ldexp(static_cast<double>(mantissa), exponent - 63));
}

std::optional<Sound_Claims> aiffClaims(QIODevice& file) {
    if (!file.seek(12))
        return std::nullopt;
    for (;;) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return std::nullopt;
        const qint64 size = qFromBigEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("COMM")) {
            // Channels, frames, bits a sample, rate.
            const QByteArray common = file.read(18);
            if (common.size() < 18)
                return std::nullopt;
            return Sound_Claims{extendedRate(common.constData() + 8),
                                qFromBigEndian<quint16>(common.constData()),
                                qFromBigEndian<quint32>(common.constData() + 2)};
        }
        if (!file.seek(file.pos() + size + size % 2))
            return std::nullopt;
    }
}

// The granule position of the last page: frames at the decoded rate.
qint64 lastGranule(QIODevice& file) {
    const qint64 from = qMax<qint64>(0, file.size() - ogg_tail_bytes);
    if (!file.seek(from))
        return -1;
    const QByteArray tail = file.read(ogg_tail_bytes);
    const qsizetype page = tail.lastIndexOf("OggS");
    if (page < 0 || page + 14 > tail.size())
        return -1;
    return qFromLittleEndian<qint64>(tail.constData() + page + 6);
}

std::optional<Sound_Claims> oggClaims(QIODevice& file, const QByteArray& head) {
    // The first page's first packet follows its segment table.
    if (head.size() < 27)
        return std::nullopt;
    const qsizetype packet = 27 + static_cast<quint8>(head[26]);
    const QByteArray first = head.mid(packet, 19);
    Sound_Claims claims;
    qint64 skipped = 0;
    if (first.size() >= 16 && first.startsWith("\x01vorbis")) {
        claims.channels = static_cast<quint8>(first[11]);
        claims.rate = static_cast<int>(
            qMin<quint32>(qFromLittleEndian<quint32>(first.constData() + 12), INT_MAX));
    } else if (first.size() >= 12 && first.startsWith("OpusHead")) {
        claims.channels = static_cast<quint8>(first[9]);
        claims.rate = 48000; // Opus always decodes at 48 kHz
        skipped = qFromLittleEndian<quint16>(first.constData() + 10);
    } else {
        return std::nullopt;
    }
    const qint64 granule = lastGranule(file);
    claims.frames = granule < 0 ? -1 : qMax<qint64>(0, granule - skipped);
    return claims;
}

} // namespace

std::optional<Sound_Claims> readSoundClaims(QIODevice& file) {
    if (!file.seek(0))
        return std::nullopt;
    const QByteArray head = file.read(512);
    if (head.startsWith("fLaC"))
        return flacClaims(head);
    if (head.startsWith("FORM") && (head.mid(8, 4) == "AIFF" || head.mid(8, 4) == "AIFC"))
        return aiffClaims(file);
    if (head.startsWith("OggS"))
        return oggClaims(file, head);
    return std::nullopt;
}

bool claimsFit(const Sound_Claims& claims, qint64 maxBytes) {
    if (claims.rate < wave_limits::min_rate || claims.rate > wave_limits::max_rate ||
        claims.channels < 1 || claims.channels > wave_limits::max_channels)
        return false;
    if (claims.frames < 0)
        return true;
    // Beyond this many frames the product below could overflow; no such file fits anyway.
    if (claims.frames > (qint64(1) << 40))
        return false;
    const qint64 bytes = (claims.frames * device_format::rate + claims.rate - 1) / claims.rate *
                         device_format::frame_bytes;
    return bytes <= maxBytes;
}
