// Sound onsets at a sound server's sink: reads the sink's monitor as raw signed 16-bit mono from
// standard input (parec) and prints, for each of up to COUNT sounds, the real time
// (CLOCK_REALTIME, nanoseconds since the epoch) at which the sink played its first loud sample,
// one line each. Sounds are told apart by half a second of quiet between them.
//   parec --raw --format=s16le --channels=1 ... | sink_onset RATE READY_FILE COUNT SECONDS
// READY_FILE is made once the first data arrives; it gives up after SECONDS. While it plays, a
// sink plays at its rate without pause, so within a sound, sample i of the recording was played
// at start + i / RATE; start is estimated from the reads of the half second after the sound's
// first sample as the earliest (arrival - samples so far / RATE), which is late by at most the
// shortest delivery delay (a few milliseconds with 10 ms fragments): onsets err late, never
// early. (An idle sink may stop and resume its monitor, so one start for the whole recording
// would not do.)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <unistd.h>
#include <vector>

namespace {

constexpr int loud = 1000;
constexpr std::int64_t second_ns = 1'000'000'000;

std::int64_t realNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * second_ns + now.tv_nsec;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: sink_onset RATE READY_FILE COUNT SECONDS\n");
        return 2;
    }
    const std::int64_t rate = std::atoll(argv[1]);
    const std::size_t count = std::strtoul(argv[3], nullptr, 10);
    const std::int64_t giveUp = realNow() + std::atoll(argv[4]) * second_ns;
    const std::int64_t settle = rate / 2; // samples after an onset that place it in time

    struct Read {
        std::int64_t arrived;
        std::int64_t samplesAfter;
    };
    std::vector<Read> reads;
    std::vector<std::int64_t> onsets; // sample indices
    std::int64_t samples = 0;
    // A sound still playing when the recording starts (its first half second) is not counted.
    std::int64_t lastLoud = 0;
    std::vector<std::int16_t> buffer(4096);
    const auto settled = [&] {
        return onsets.size() >= count && samples > onsets[count - 1] + settle;
    };
    while (!settled() && realNow() < giveUp) {
        const ssize_t got = read(0, buffer.data(), buffer.size() * sizeof(std::int16_t));
        if (got <= 0)
            break;
        const std::int64_t arrived = realNow();
        if (reads.empty())
            std::ofstream(argv[2]) << "ready\n";
        const std::size_t read = static_cast<std::size_t>(got) / sizeof(std::int16_t);
        for (std::size_t i = 0; i < read; ++i) {
            if (std::abs(buffer[i]) <= loud)
                continue;
            const std::int64_t index = samples + static_cast<std::int64_t>(i);
            if (index - lastLoud > rate / 2)
                onsets.push_back(index);
            lastLoud = index;
        }
        samples += static_cast<std::int64_t>(read);
        reads.push_back({arrived, samples});
    }
    for (std::size_t k = 0; k < std::min(onsets.size(), count); ++k) {
        std::int64_t start = std::numeric_limits<std::int64_t>::max();
        for (const Read& r : reads) {
            if (r.samplesAfter > onsets[k] && r.samplesAfter <= onsets[k] + settle)
                start = std::min(start, r.arrived - r.samplesAfter * second_ns / rate);
        }
        std::printf("%lld\n", static_cast<long long>(start + onsets[k] * second_ns / rate));
    }
    return 0;
}
