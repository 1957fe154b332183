#pragma once

#include <QtGlobal>
#include <optional>

class QIODevice;

// What the header of a RIFF WAVE file says about its samples, read without decoding any, so
// that a file too large to hold can be turned down first and plain PCM can be converted piece
// by piece.
struct Wave_Header {
    int formatTag = 0; // 1 integer PCM, 3 floating-point PCM, others compressed
    int channels = 0;
    int rate = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = 0; // where the samples begin in the file
    qint64 dataBytes = 0;  // as the data chunk says; it may promise more than the file holds
};

// The header from the start of the file, or nothing when it is no RIFF WAVE file, or its format
// (no channels, no rate, no sample size) or its data chunk is missing.
std::optional<Wave_Header> readWaveHeader(QIODevice& file);

// What a sound device plays; a header that claims anything else is refused before any
// conversion. SDL's resampler reads past its buffers below 4 Hz and needs gigabytes below a few
// hundred; 8 kHz is the lowest rate in use (telephony) and 192 kHz the highest that sound
// interfaces play (HD Audio, USB Audio Class 2). Eight channels are 7.1 sound. The sample sizes
// are those of SDL's wave loader: 4-bit ADPCM, 8-bit PCM and companded, 16, 24 and 32-bit PCM,
// 32 and 64-bit floating point.
namespace wave_limits {
constexpr int min_rate = 8000;
constexpr int max_rate = 192000;
constexpr int max_channels = 8;
} // namespace wave_limits
bool withinDeviceLimits(const Wave_Header& header);

// How many bytes a sound file takes once decoded to a device format of the given frame rate and
// bytes a frame. A wave file gives it from its header (its samples counted as far as the file
// goes; compressed encodings by their bits a sample, 4 for ADPCM, near enough); any other file
// is taken as compressed at most wave_compressed_ratio to one. A wave file whose header cannot
// be read gives 0: the decoder turns it down by itself.
constexpr int wave_compressed_ratio = 12; // MP3 at 128 kbit/s against 16-bit stereo at 44.1 kHz
qint64 decodedBytesEstimate(QIODevice& file, int outputRate, int outputFrameBytes);
