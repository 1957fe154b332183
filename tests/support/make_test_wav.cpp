// Writes a mono sine-tone wave file, for end-to-end checks of the sound players:
//   make_test_wav OUTPUT.wav MILLISECONDS [pcm16|pcm8|ima-adpcm] [HERTZ] [SAMPLE_RATE]
// Defaults: pcm16, 440 Hz, 44100 samples a second, half of full scale.

#include "wav_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: make_test_wav OUTPUT.wav MILLISECONDS [pcm16|pcm8|ima-adpcm] "
                         "[HERTZ] [SAMPLE_RATE]\n");
    return 2;
}

// A whole number from 1 to limit, or 0 when the text is anything else.
int positive(const char* text, int limit) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > limit)
        return 0;
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 6)
        return usage();
    wav_fixture::Tone tone;
    tone.milliseconds = positive(argv[2], 3'600'000);
    if (argc > 3) {
        const std::string encoding = argv[3];
        if (encoding == "pcm16")
            tone.encoding = wav_fixture::Encoding::Pcm16;
        else if (encoding == "pcm8")
            tone.encoding = wav_fixture::Encoding::Pcm8;
        else if (encoding == "ima-adpcm")
            tone.encoding = wav_fixture::Encoding::Ima_Adpcm;
        else
            return usage();
    }
    if (argc > 4)
        tone.frequency = positive(argv[4], 20'000);
    if (argc > 5)
        tone.sampleRate = positive(argv[5], 192'000);
    if (tone.milliseconds == 0 || tone.frequency == 0 || tone.sampleRate == 0)
        return usage();

    const wav_fixture::Bytes file = wav_fixture::sineWave(tone);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_test_wav: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
