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

// How many bytes a sound file takes once decoded to a device format of the given frame rate and
// bytes a frame. A wave file gives it from its header (its samples counted as far as the file
// goes; compressed encodings by their bits a sample, 4 for ADPCM, near enough); any other file
// is taken as compressed at most wave_compressed_ratio to one. A wave file whose header cannot
// be read gives 0: the decoder turns it down by itself.
constexpr int wave_compressed_ratio = 12; // MP3 at 128 kbit/s against 16-bit stereo at 44.1 kHz
qint64 decodedBytesEstimate(QIODevice& file, int outputRate, int outputFrameBytes);
