// libFuzzer target for the decoding of sound files, as an alarm's file is decoded: any bytes
// given as a sound file must give the device's samples within the bounds or nothing, within the
// deadline, whatever the decoding child does with them (fuzz_sound_child, the program's own
// decoder without the sanitizers: a fault inside SDL or a codec ends that child, which is what
// it is there for). The program's own reading of the file (the wave header, its limits and the
// piece-by-piece conversion of plain PCM) also runs here, under the sanitizers.
#include "platform/sound/decoder_child.h"
#include "platform/sound/sdl_library.h"
#include "platform/sound/sound_claims.h"
#include "platform/sound/sound_decoder.h"
#include "platform/sound/wave_header.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {

// Smaller than the clock's bound, so that a file that fills it fails sooner.
constexpr Sound_Decoder::Limits limits{16 * 1024 * 1024, std::chrono::milliseconds(5000)};
constexpr auto late = std::chrono::milliseconds(2000); // past the deadline: a stall

struct Setup {
    QTemporaryDir dir;
    QString file = dir.filePath("alarm.wav");
    Sound_Decoder decoder{QStringLiteral(FUZZ_SOUND_CHILD), limits};
    std::unique_ptr<const Sdl_Library> sdl = Sdl_Library::load();
};

Setup& setup() {
    static Setup instance;
    return instance;
}

void checkSamples(std::int64_t size) {
    if (size <= 0 || size > limits.maxBytes || size % device_format::frame_bytes != 0)
        std::abort();
}

// The header's reading and, for plain PCM within the limits, its conversion.
void decodeHere(const Setup& s) {
    QFile file(s.file);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    decodedBytesEstimate(file, device_format::rate, device_format::frame_bytes);
    if (const std::optional<Sound_Claims> claims = readSoundClaims(file))
        claimsFit(*claims, limits.maxBytes);
    const std::optional<Wave_Header> header = readWaveHeader(file);
    if (!header || !withinDeviceLimits(*header) || !decoder_child::convertsInPieces(*header))
        return;
    if (const auto samples =
            decoder_child::convertPlainWave(*s.sdl, file, *header, limits.maxBytes)) {
        checkSamples(samples->size);
        s.sdl->free(samples->bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& s = setup();
    if (!s.sdl)
        std::abort(); // SDL2_mixer is missing: nothing would be tested
    QFile file(s.file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        std::abort();
    file.close();
    decodeHere(s);

    const auto start = std::chrono::steady_clock::now();
    const std::optional<Sound_Decoder::Samples> samples =
        s.decoder.decode(s.file, {std::malloc, std::free});
    if (std::chrono::steady_clock::now() - start > limits.deadline + late)
        std::abort();
    if (samples) {
        checkSamples(samples->size);
        std::free(samples->bytes);
    }
    return 0;
}
