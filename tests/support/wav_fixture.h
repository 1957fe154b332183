/*
 * Turns a Tone into the bytes of a whole RIFF file. sineWave makes 16-bit samples whatever the
 * encoding, converts them into the bodies of the format and data chunks, and then wraps these
 * under the RIFF header. The put helpers append to the buffer they are given, low byte first, so
 * the order of the calls is the order of the bytes in the file. A chunk's body must be complete
 * before it is written, because its size comes ahead of it.
 */
#pragma once

// Mono sine-tone wave files built in memory, in the encodings alarm sounds come in: 16-bit PCM,
// 8-bit PCM and IMA ADPCM. Shared by the sound tests and make_test_wav.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace wav_fixture {

enum class Encoding { Pcm16, Pcm8, Ima_Adpcm };

struct Tone {
    Encoding encoding = Encoding::Pcm16;
    int sampleRate = 44100;
    double frequency = 440.0;
    int milliseconds = 500;
    // Keep this from 0 to 1: at 1 the peak is 32767, and a larger value would not fit a 16-bit
    // sample.
    double amplitude = 0.5; // fraction of full scale
};

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits in two's complement, so negative samples need no special case: -2 becomes
// FE FF.
inline void putLe16(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

inline void putLe32(Bytes& out, std::uint32_t value) {
    putLe16(out, static_cast<int>(value & 0xffff));
    putLe16(out, static_cast<int>(value >> 16));
}

// The array of 5 is four characters and the terminator, which is not written. A shorter tag does
// not compile, hence the space in "fmt ".
inline void putTag(Bytes& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The size field leaves out the padding byte: a body of 3 bytes is stored with size 3 but takes 12
// bytes, header included.
inline void putChunk(Bytes& out, const char (&tag)[5], const Bytes& body) {
    putTag(out, tag);
    putLe32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1)
        out.push_back(0); // chunks are word-aligned
}

// The tone as 16-bit samples.
inline std::vector<std::int16_t> sineSamples(const Tone& tone) {
    // Multiplied in 64 bits, as an hour at 192000 samples a second overflows an int before the
    // division. The defaults give 44100 * 500 / 1000 = 22050 samples; a part sample is dropped.
    const int count =
        static_cast<int>(static_cast<long long>(tone.sampleRate) * tone.milliseconds / 1000);
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        const double phase = 2.0 * std::numbers::pi * tone.frequency * i / tone.sampleRate;
        samples[i] =
            static_cast<std::int16_t>(std::lround(tone.amplitude * 32767.0 * std::sin(phase)));
    }
    return samples;
}

// IMA ADPCM, mono: each block starts with one exact sample and the step index, then two
// 4-bit codes a byte, low nibble first.
constexpr int ima_block_align = 512;
// (512 - 4) * 2 + 1 = 1017: the header's sample and two for each of the 508 code bytes.
constexpr int ima_samples_per_block = (ima_block_align - 4) * 2 + 1;

// Takes the samples by value, so that the padding stays out of the caller's vector. The step index
// carries over from block to block, while the predictor starts afresh from each block's first
// sample.
inline Bytes imaAdpcmBlocks(std::vector<std::int16_t> samples) {
    static constexpr std::array<int, 89> step_table = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
        25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
        88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
        307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
        1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
        3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
        12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static constexpr std::array<int, 8> index_change = {-1, -1, -1, -1, 2, 4, 6, 8};

    // Silence fills the last block.
    const std::size_t blocks = (samples.size() + ima_samples_per_block - 1) / ima_samples_per_block;
    // 22050 samples need 22 blocks and grow to 22374; no samples give no blocks.
    samples.resize(blocks * ima_samples_per_block, 0);

    Bytes out;
    int index = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::int16_t* in = samples.data() + block * ima_samples_per_block;
        int predictor = in[0];
        putLe16(out, predictor);
        out.push_back(static_cast<std::uint8_t>(index));
        out.push_back(0);
        for (int i = 1; i < ima_samples_per_block; ++i) {
            // With step 7 and a difference of 10, bit 4 takes 7 and bit 2 takes the remaining 3:
            // the code is 6, the change 10, and the index rises by 6.
            int step = step_table[index];
            int diff = in[i] - predictor;
            int code = 0;
            if (diff < 0) {
                code = 8;
                diff = -diff;
            }
            int change = step >> 3;
            for (int bit = 4; bit >= 1; bit >>= 1) {
                if (diff >= step) {
                    code |= bit;
                    diff -= step;
                    change += step;
                }
                step >>= 1;
            }
            // Follows the value a decoder will rebuild, not the true sample, so that rounding
            // errors do not pile up along the block.
            predictor = std::clamp(predictor + ((code & 8) ? -change : change), -32768, 32767);
            index = std::clamp(index + index_change[code & 7], 0, 88);
            if (i % 2 == 1)
                out.push_back(static_cast<std::uint8_t>(code));
            else
                out.back() |= static_cast<std::uint8_t>(code << 4);
        }
    }
    return out;
}

// A complete RIFF WAVE file holding the tone.
inline Bytes sineWave(const Tone& tone) {
    const std::vector<std::int16_t> samples = sineSamples(tone);
    Bytes format;
    Bytes data;
    Bytes fact;
    switch (tone.encoding) {
    case Encoding::Pcm16:
        putLe16(format, 1); // PCM
        putLe16(format, 1); // mono
        putLe32(format, tone.sampleRate);
        putLe32(format, tone.sampleRate * 2);
        putLe16(format, 2);  // bytes a frame
        putLe16(format, 16); // bits a sample
        for (std::int16_t s : samples)
            putLe16(data, s);
        break;
    case Encoding::Pcm8:
        putLe16(format, 1);
        putLe16(format, 1);
        putLe32(format, tone.sampleRate);
        putLe32(format, tone.sampleRate);
        putLe16(format, 1);
        putLe16(format, 8);
        // The shift maps -32768 to 0, silence to 128 and 32767 to 255.
        for (std::int16_t s : samples)
            data.push_back(static_cast<std::uint8_t>((s >> 8) + 128)); // 8-bit PCM is unsigned
        break;
    case Encoding::Ima_Adpcm:
        putLe16(format, 0x11); // IMA ADPCM
        putLe16(format, 1);
        putLe32(format, tone.sampleRate);
        putLe32(format, static_cast<std::uint32_t>(static_cast<long long>(tone.sampleRate) *
                                                   ima_block_align / ima_samples_per_block));
        putLe16(format, ima_block_align);
        putLe16(format, 4); // bits a sample
        putLe16(format, 2); // size of the extra format bytes
        putLe16(format, ima_samples_per_block);
        // The count before padding, which tells a reader where the tone ends in the last block.
        putLe32(fact, static_cast<std::uint32_t>(samples.size()));
        data = imaAdpcmBlocks(samples);
        break;
    }

    Bytes body;
    putTag(body, "WAVE");
    putChunk(body, "fmt ", format);
    if (!fact.empty())
        putChunk(body, "fact", fact);
    putChunk(body, "data", data);

    Bytes file;
    putTag(file, "RIFF");
    // Counts "WAVE" and the chunks with their padding, but not the 8 bytes of the tag and this
    // size.
    putLe32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

} // namespace wav_fixture
