// Decodes sound files the way a player does, through Sound_Decoder's child process, and prints
// for each: milliseconds from the call to the samples (or the refusal), the decoded bytes (0 for
// refused), and the largest resident size of any decoding child and of this process so far.
//   decode_probe [--program PATH] FILE...
// PATH is the decoder to run (default the tests' sound_decoder_child; `build/tessellon` runs
// the clock itself as the child, as the clock does).

#include "platform/sound/sound_decoder.h"
#include "sound_decoder_program.h"

#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

long peakKilobytes(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[]) {
    QString program = soundDecoderProgram();
    int first = 1;
    if (argc > 2 && QByteArray(argv[1]) == "--program") {
        program = QFile::decodeName(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: decode_probe [--program PATH] FILE...\n");
        return 2;
    }
    const Sound_Decoder decoder(program, {});
    for (int i = first; i < argc; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Sound_Decoder::Samples> samples =
            decoder.decode(QFile::decodeName(argv[i]), {std::malloc, std::free});
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("%-40s %9.1f ms  %10lld bytes  child peak %7ld KB  own peak %7ld KB\n", argv[i],
                    took.count(), samples ? static_cast<long long>(samples->size) : 0LL,
                    peakKilobytes(RUSAGE_CHILDREN), peakKilobytes(RUSAGE_SELF));
        if (samples)
            std::free(samples->bytes);
    }
    return 0;
}
