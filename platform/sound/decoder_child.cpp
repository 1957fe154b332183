#include "platform/sound/decoder_child.h"

#include "platform/sound/sdl_library.h"
#include "platform/sound/sound_claims.h"
#include "platform/sound/wave_header.h"

#include <QFile>
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 piece_bytes = 1 << 20; // plain PCM is converted a megabyte at a time
constexpr int buffer_frames = 1024;

// SDL's allocations, counted, so that a decoder that grows its buffer without end (SDL_mixer's
// loader decodes a whole FLAC, Ogg or tracker file into one) fails once it passes the cap: twice
// the decoded bound, as SDL's wave loader converts into a buffer up to twice the result's size,
// and some room for SDL itself.
std::atomic<qint64> sdl_bytes{0};
qint64 sdl_cap = 0;

bool takeBytes(qint64 bytes) {
    if (sdl_bytes.fetch_add(bytes) + bytes <= sdl_cap)
        return true;
    sdl_bytes.fetch_sub(bytes);
    return false;
}

void* countedMalloc(size_t size) {
    void* block = std::malloc(size);
    if (block && !takeBytes(static_cast<qint64>(malloc_usable_size(block)))) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void* countedCalloc(size_t count, size_t size) {
    void* block = std::calloc(count, size);
    if (block && !takeBytes(static_cast<qint64>(malloc_usable_size(block)))) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void* countedRealloc(void* block, size_t size) {
    const qint64 before = block ? static_cast<qint64>(malloc_usable_size(block)) : 0;
    const qint64 growth = static_cast<qint64>(size) - before;
    if (growth > 0 && !takeBytes(growth))
        return nullptr;
    void* moved = std::realloc(block, size);
    if (!moved && size > 0) {
        if (growth > 0)
            sdl_bytes.fetch_sub(growth);
        return nullptr;
    }
    const qint64 after = moved ? static_cast<qint64>(malloc_usable_size(moved)) : 0;
    sdl_bytes.fetch_add(after - before - qMax<qint64>(growth, 0));
    return moved;
}

void countedFree(void* block) {
    if (!block)
        return;
    sdl_bytes.fetch_sub(static_cast<qint64>(malloc_usable_size(block)));
    std::free(block);
}

// The sanitizers reserve terabytes of address space for their shadow memory: under them only
// SDL's allocations are capped.
constexpr bool address_space_limited =
#if defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

void limit(int resource, rlim_t value) {
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
}

void limitThisProcess(qint64 maxBytes, int seconds) {
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, 0);
    // A processor-time limit sends SIGXCPU at the soft limit, which ends the process.
    const rlimit cpu{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    // The program with Qt, SDL, the codecs and the dummy device's thread takes about 100 MB of
    // address space; a file that fills SDL's cap below peaked at 700 MB.
    if (address_space_limited)
        limit(RLIMIT_AS, static_cast<rlim_t>(512LL * 1024 * 1024 + 3 * maxBytes));
    sdl_cap = 2 * maxBytes + 32LL * 1024 * 1024;
}

bool writeAll(int fd, const void* data, qint64 size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, static_cast<size_t>(qMin<qint64>(size, 1 << 20)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= written;
    }
    return true;
}

std::optional<SDL_AudioFormat> pieceFormat(const Wave_Header& header) {
    if (header.channels > 2)
        return std::nullopt;
    if (header.formatTag == 1 && header.bitsPerSample == 8)
        return AUDIO_U8;
    if (header.formatTag == 1 && header.bitsPerSample == 16)
        return AUDIO_S16LSB;
    if (header.formatTag == 1 && header.bitsPerSample == 32)
        return AUDIO_S32LSB;
    if (header.formatTag == 3 && header.bitsPerSample == 32)
        return AUDIO_F32LSB;
    return std::nullopt;
}

// SDL_mixer's loader converts to the open device's format: a device of the dummy driver, which
// plays nothing and needs no sound server.
bool openDecodingDevice(const Sdl_Library& sdl) {
    static const bool open = [&sdl] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return sdl.initSubSystem(SDL_INIT_AUDIO) == 0 &&
               sdl.openAudioDevice(device_format::rate, AUDIO_S16SYS, device_format::channels,
                                   buffer_frames, nullptr, 0) == 0;
    }();
    return open;
}

} // namespace

bool decoder_child::isCalled(int argc, char* argv[]) {
    return argc >= 2 && std::strcmp(argv[1], argument) == 0;
}

// Every way out is _Exit: SDL's device, its threads and the samples end with the process, and
// nothing else of the program runs.
int decoder_child::run(int argc, char* argv[]) {
    const qint64 maxBytes = argc == 5 ? std::atoll(argv[2]) : 0;
    const int seconds = argc == 5 ? std::atoi(argv[3]) : 0;
    if (maxBytes <= 0 || seconds <= 0)
        std::_Exit(2);
    limitThisProcess(maxBytes, seconds);
    const std::unique_ptr<const Sdl_Library> sdl = Sdl_Library::load();
    if (!sdl)
        std::_Exit(1);
    sdl->setMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
    const std::optional<Samples> samples =
        decodeFile(*sdl, QString::fromLocal8Bit(argv[4]), maxBytes);
    if (!samples)
        std::_Exit(1);
    char count[8];
    qToLittleEndian<quint64>(static_cast<quint64>(samples->size), count);
    const bool sent = writeAll(STDOUT_FILENO, count, sizeof count) &&
                      writeAll(STDOUT_FILENO, samples->bytes, samples->size);
    std::_Exit(sent ? 0 : 1);
}

std::optional<decoder_child::Samples>
decoder_child::decodeFile(const Sdl_Library& sdl, const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (decodedBytesEstimate(file, device_format::rate, device_format::frame_bytes) > maxBytes)
        return std::nullopt;
    if (const std::optional<Wave_Header> header = readWaveHeader(file)) {
        if (!withinDeviceLimits(*header))
            return std::nullopt;
        if (convertsInPieces(*header))
            return convertPlainWave(sdl, file, *header, maxBytes);
    }
    if (const std::optional<Sound_Claims> claims = readSoundClaims(file)) {
        if (!claimsFit(*claims, maxBytes))
            return std::nullopt;
    }
    file.close();
    if (!openDecodingDevice(sdl))
        return std::nullopt;
    SDL_RWops* rw = sdl.rwFromFile(QFile::encodeName(path).constData(), "rb");
    if (!rw)
        return std::nullopt;
    Mix_Chunk* chunk = sdl.loadWavRw(rw, 1); // closes the file, also when decoding fails
    if (!chunk)
        return std::nullopt;
    const Samples samples{chunk->abuf, chunk->alen};
    // The samples are SDL_malloc's (the loader sets allocated); the chunk around them goes.
    const bool fits = chunk->allocated && samples.size > 0 && samples.size <= maxBytes &&
                      samples.size % device_format::frame_bytes == 0;
    if (!fits) {
        sdl.freeChunk(chunk);
        return std::nullopt;
    }
    sdl.free(chunk);
    return samples;
}

bool decoder_child::convertsInPieces(const Wave_Header& header) {
    return pieceFormat(header).has_value();
}

// SDL_mixer's own loader holds all of the file's samples and a conversion buffer several times
// their size (a 60 MB mono file took 240 MB); converted piece by piece, the decoded sound is all
// that stays.
std::optional<decoder_child::Samples> decoder_child::convertPlainWave(const Sdl_Library& sdl,
                                                                      QFile& file,
                                                                      const Wave_Header& header,
                                                                      qint64 maxBytes) {
    const std::optional<SDL_AudioFormat> format = pieceFormat(header);
    if (!format || !withinDeviceLimits(header))
        return std::nullopt;
    const qint64 frameBytes = header.channels * header.bitsPerSample / 8;
    const qint64 dataBytes = header.dataBytes / frameBytes * frameBytes;
    // As SDL's own loader with strict truncation: samples cut short make the file damaged.
    if (dataBytes == 0 || header.dataOffset + dataBytes > file.size() ||
        !file.seek(header.dataOffset))
        return std::nullopt;
    const qint64 expected = (dataBytes / frameBytes * device_format::rate + header.rate - 1) /
                            header.rate * device_format::frame_bytes;
    if (expected > maxBytes)
        return std::nullopt;
    SDL_AudioStream* stream =
        sdl.newAudioStream(*format, header.channels, header.rate, AUDIO_S16SYS,
                           device_format::channels, device_format::rate);
    if (!stream)
        return std::nullopt;
    const qint64 capacity = expected + piece_bytes / 16; // room for the silence's first frames
    auto* samples = static_cast<Uint8*>(sdl.malloc(static_cast<size_t>(capacity)));
    qint64 filled = 0;
    const auto take = [&] {
        int got = 0;
        while (filled < capacity &&
               (got = sdl.audioStreamGet(stream, samples + filled,
                                         static_cast<int>(capacity - filled))) > 0)
            filled += got;
    };
    bool whole = samples != nullptr;
    for (qint64 left = dataBytes; whole && left > 0;) {
        const QByteArray piece = file.read(qMin(left, piece_bytes / frameBytes * frameBytes));
        whole = !piece.isEmpty() &&
                sdl.audioStreamPut(stream, piece.constData(), static_cast<int>(piece.size())) == 0;
        left -= piece.size();
        take();
    }
    // The resampler keeps back the last few frames even when flushed: silence after the samples
    // pushes them out, and the sound ends where the file's samples end.
    if (whole) {
        const QByteArray silence(piece_bytes / 16 / frameBytes * frameBytes,
                                 *format == AUDIO_U8 ? '\x80' : '\0');
        whole = sdl.audioStreamPut(stream, silence.constData(), static_cast<int>(silence.size())) ==
                    0 &&
                sdl.audioStreamFlush(stream) == 0;
        take();
    }
    sdl.freeAudioStream(stream);
    filled = qMin(filled, expected);
    if (!whole || filled == 0) {
        sdl.free(samples);
        return std::nullopt;
    }
    auto* fitted = static_cast<Uint8*>(sdl.realloc(samples, static_cast<size_t>(filled)));
    return Samples{fitted ? fitted : samples, filled};
}
