#include "platform/sound/sdl_audio.h"

#include "platform/sound/fallback_tone.h"
#include "platform/sound/wave_header.h"

#include <QFile>
#include <QFileInfo>
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <optional>

namespace {

constexpr int output_rate = 44100;
constexpr int output_channels = 2;
constexpr int output_frame_bytes = output_channels * 2; // signed 16-bit samples
// About 23 ms. On PipeWire 512 frames started a sound about 4 ms sooner and 256 frames about
// 10 ms later (bench/sound_onset.sh's probe); 1024 leaves room for a busy two-core machine.
constexpr int buffer_frames = 1024;
// While the device is open the mixer is looked at this often; it closes after two quiet looks
// in a row, so the tail of a sound has at least this long to leave the device's buffers.
constexpr int check_milliseconds = 250;

constexpr qint64 piece_bytes = 1 << 20; // plain PCM is converted a megabyte at a time

// The SDL sample format of plain PCM that can be converted piece by piece; other encodings are
// left to SDL_mixer's own loader.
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

bool isPlayerChannel(int channel) {
    return channel >= 0 && channel < Sdl_Audio::channel_count;
}

template <typename Function> bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

// Only the declarations of SDL's headers are used here, so nothing links the libraries.
struct Sdl_Audio::Library {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_RWFromFile) rwFromFile;
    decltype(&SDL_malloc) malloc;
    decltype(&SDL_realloc) realloc;
    decltype(&SDL_free) free;
    decltype(&SDL_NewAudioStream) newAudioStream;
    decltype(&SDL_AudioStreamPut) audioStreamPut;
    decltype(&SDL_AudioStreamGet) audioStreamGet;
    decltype(&SDL_AudioStreamFlush) audioStreamFlush;
    decltype(&SDL_FreeAudioStream) freeAudioStream;
    decltype(&SDL_TLSCleanup) tlsCleanup;
    decltype(&Mix_OpenAudioDevice) openAudioDevice;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;

    // SDL2_mixer brings SDL2 with it; the handle is kept for the rest of the process, as the
    // libraries it pulls in cannot all be unloaded.
    static std::unique_ptr<const Library> load() {
        void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!mixer)
            return nullptr;
        auto library = std::make_unique<Library>();
        const bool found = lookUp(mixer, "SDL_SetHint", library->setHint) &&
                           lookUp(mixer, "SDL_InitSubSystem", library->initSubSystem) &&
                           lookUp(mixer, "SDL_QuitSubSystem", library->quitSubSystem) &&
                           lookUp(mixer, "SDL_RWFromFile", library->rwFromFile) &&
                           lookUp(mixer, "SDL_malloc", library->malloc) &&
                           lookUp(mixer, "SDL_realloc", library->realloc) &&
                           lookUp(mixer, "SDL_free", library->free) &&
                           lookUp(mixer, "SDL_NewAudioStream", library->newAudioStream) &&
                           lookUp(mixer, "SDL_AudioStreamPut", library->audioStreamPut) &&
                           lookUp(mixer, "SDL_AudioStreamGet", library->audioStreamGet) &&
                           lookUp(mixer, "SDL_AudioStreamFlush", library->audioStreamFlush) &&
                           lookUp(mixer, "SDL_FreeAudioStream", library->freeAudioStream) &&
                           lookUp(mixer, "SDL_TLSCleanup", library->tlsCleanup) &&
                           lookUp(mixer, "Mix_OpenAudioDevice", library->openAudioDevice) &&
                           lookUp(mixer, "Mix_AllocateChannels", library->allocateChannels) &&
                           lookUp(mixer, "Mix_CloseAudio", library->closeAudio) &&
                           lookUp(mixer, "Mix_LoadWAV_RW", library->loadWavRw) &&
                           lookUp(mixer, "Mix_FreeChunk", library->freeChunk) &&
                           lookUp(mixer, "Mix_PlayChannel", library->playChannel) &&
                           lookUp(mixer, "Mix_HaltChannel", library->haltChannel) &&
                           lookUp(mixer, "Mix_Playing", library->playing);
        if (!found)
            return nullptr;
        // Without this SDL installs SIGINT/SIGTERM handlers that swallow those signals.
        library->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A wave file whose samples end before its header says is damaged: it does not open.
        library->setHint(SDL_HINT_WAVE_TRUNCATION, "strict");
        return library;
    }
};

Sdl_Audio::Sdl_Audio() {
    closeCheck_.setSingleShot(true);
    closeCheck_.setInterval(check_milliseconds);
    QObject::connect(&closeCheck_, &QTimer::timeout, [this] { checkQuiet(); });
}

Sdl_Audio::~Sdl_Audio() {
    close();
    finishClosing();
}

bool Sdl_Audio::openDevice() {
    return open();
}

bool Sdl_Audio::holdOpen() {
    if (!open())
        return false;
    ++holds_;
    return true;
}

Sdl_Audio::Decoding Sdl_Audio::prepareDecoding(const QString& path) {
    QFile file(path);
    const bool inPieces = file.open(QIODevice::ReadOnly) && [&file] {
        const std::optional<Wave_Header> header = readWaveHeader(file);
        return header && pieceFormat(*header);
    }();
    if (inPieces)
        return loadLibrary() ? Decoding::Ready : Decoding::Impossible;
    return holdOpen() ? Decoding::Held : Decoding::Impossible;
}

void Sdl_Audio::releaseHold() {
    if (holds_ > 0)
        --holds_;
}

bool Sdl_Audio::loadLibrary() {
    if (!sdl_)
        sdl_ = Library::load();
    return sdl_ != nullptr;
}

// SDL's audio is started only with the device and shut down with it: some drivers keep a
// thread of their own (ALSA looks for new devices ten times a second) while merely initialised.
bool Sdl_Audio::open() {
    if (open_)
        return true;
    finishClosing();
    if (!loadLibrary() || sdl_->initSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // No changes allowed: SDL converts to the device itself, and every chunk keeps this format.
    if (sdl_->openAudioDevice(output_rate, AUDIO_S16SYS, output_channels, buffer_frames, nullptr,
                              0) != 0) {
        sdl_->quitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl_->allocateChannels(channel_count);
    open_ = true;
    quietAtLastCheck_ = false;
    closeCheck_.start();
    return true;
}

// SDL_mixer's channel calls must not be made while the device is closed: it frees its channels.
// Closing waits for SDL's audio thread to play out two buffers and end, about 50 ms, so it runs
// on a thread of its own; whatever needs SDL_mixer again first waits for it to finish.
void Sdl_Audio::close() {
    closeCheck_.stop();
    if (!open_)
        return;
    open_ = false;
    closer_ = std::thread([sdl = sdl_.get()] {
        sdl->haltChannel(-1);
        sdl->closeAudio();
        sdl->quitSubSystem(SDL_INIT_AUDIO);
        sdl->tlsCleanup();
    });
}

void Sdl_Audio::finishClosing() {
    if (closer_.joinable())
        closer_.join();
}

void Sdl_Audio::checkQuiet() {
    if (!open_)
        return;
    const bool quiet = holds_ == 0 && sdl_->playing(-1) == 0;
    if (quiet && quietAtLastCheck_) {
        close();
        return;
    }
    quietAtLastCheck_ = quiet;
    closeCheck_.start();
}

Mix_Chunk* Sdl_Audio::decode(const QString& path) const {
    QFile file(path);
    // Only the libraries are looked at (open_ belongs to the event loop's thread); SDL_mixer's
    // loader relies on the hold that prepareDecoding() took.
    if (!sdl_ || path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    if (decodedBytesEstimate(file, output_rate, output_frame_bytes) > max_decoded_bytes)
        return nullptr;
    if (const std::optional<Wave_Header> header = readWaveHeader(file)) {
        if (const std::optional<SDL_AudioFormat> format = pieceFormat(*header))
            return convertInPieces(file, *header, *format);
    }
    file.close();
    SDL_RWops* rw = sdl_->rwFromFile(QFile::encodeName(path).constData(), "rb");
    if (!rw)
        return nullptr;
    return sdl_->loadWavRw(rw, 1); // closes the file, also when decoding fails
}

void Sdl_Audio::endThread() const {
    if (sdl_)
        sdl_->tlsCleanup();
}

// SDL_mixer's own loader holds all of the file's samples and a conversion buffer several times
// their size (a 60 MB mono file took 240 MB); converted piece by piece into the chunk, the
// decoded sound is all that stays. A chunk that SDL_mixer frees: the samples and the chunk come
// from SDL_malloc, and allocated is set.
Mix_Chunk* Sdl_Audio::convertInPieces(QFile& file, const Wave_Header& header,
                                      SDL_AudioFormat format) const {
    const qint64 frameBytes = header.channels * header.bitsPerSample / 8;
    const qint64 dataBytes = header.dataBytes / frameBytes * frameBytes;
    // As SDL's own loader with strict truncation: samples cut short make the file damaged.
    if (dataBytes == 0 || header.dataOffset + dataBytes > file.size() ||
        !file.seek(header.dataOffset))
        return nullptr;
    SDL_AudioStream* stream = sdl_->newAudioStream(format, header.channels, header.rate,
                                                   AUDIO_S16SYS, output_channels, output_rate);
    if (!stream)
        return nullptr;
    const qint64 expected =
        (dataBytes / frameBytes * output_rate + header.rate - 1) / header.rate * output_frame_bytes;
    const qint64 capacity = expected + piece_bytes / 16; // room for the silence's first frames
    auto* samples = static_cast<Uint8*>(sdl_->malloc(static_cast<size_t>(capacity)));
    qint64 filled = 0;
    const auto take = [&] {
        int got = 0;
        while (filled < capacity &&
               (got = sdl_->audioStreamGet(stream, samples + filled,
                                           static_cast<int>(capacity - filled))) > 0)
            filled += got;
    };
    bool whole = samples != nullptr;
    for (qint64 left = dataBytes; whole && left > 0;) {
        const QByteArray piece = file.read(qMin(left, piece_bytes / frameBytes * frameBytes));
        whole = !piece.isEmpty() && sdl_->audioStreamPut(stream, piece.constData(),
                                                         static_cast<int>(piece.size())) == 0;
        left -= piece.size();
        take();
    }
    // The resampler keeps back the last few frames even when flushed: silence after the samples
    // pushes them out, and the chunk ends where the file's samples end.
    if (whole) {
        const QByteArray silence(piece_bytes / 16 / frameBytes * frameBytes,
                                 format == AUDIO_U8 ? '\x80' : '\0');
        whole = sdl_->audioStreamPut(stream, silence.constData(),
                                     static_cast<int>(silence.size())) == 0 &&
                sdl_->audioStreamFlush(stream) == 0;
        take();
    }
    sdl_->freeAudioStream(stream);
    filled = qMin(filled, expected);
    auto* chunk =
        whole && filled > 0 ? static_cast<Mix_Chunk*>(sdl_->malloc(sizeof(Mix_Chunk))) : nullptr;
    if (!chunk) {
        sdl_->free(samples);
        return nullptr;
    }
    chunk->allocated = 1;
    auto* fitted = static_cast<Uint8*>(sdl_->realloc(samples, static_cast<size_t>(filled)));
    chunk->abuf = fitted ? fitted : samples;
    chunk->alen = static_cast<Uint32>(filled);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

// A chunk exists only once the libraries are loaded; freeing it needs no open device.
void Sdl_Audio::release(Mix_Chunk* chunk) {
    if (!chunk)
        return;
    finishClosing();
    sdl_->freeChunk(chunk);
}

// Already in the device format, so the mixer plays the samples as they are; not allocated by
// SDL_mixer, so never handed to Mix_FreeChunk.
Mix_Chunk* Sdl_Audio::fallbackTone() {
    if (!tone_) {
        toneSamples_ = fallback_tone::samples(output_rate, output_channels);
        tone_ = std::make_unique<Mix_Chunk>();
        tone_->allocated = 0;
        tone_->abuf = reinterpret_cast<Uint8*>(toneSamples_.data());
        tone_->alen = static_cast<Uint32>(toneSamples_.size() * sizeof(std::int16_t));
        tone_->volume = MIX_MAX_VOLUME;
    }
    return tone_.get();
}

void Sdl_Audio::play(int channel, Mix_Chunk* chunk) {
    // Mix_PlayChannel(-1, ...) would take any free channel, another player's included.
    if (!chunk || !isPlayerChannel(channel) || !open())
        return;
    sdl_->playChannel(channel, chunk, 0);
    quietAtLastCheck_ = false;
}

void Sdl_Audio::halt(int channel) {
    // Mix_HaltChannel(-1) would silence every player. A closed device plays nothing to halt.
    if (!open_ || !isPlayerChannel(channel))
        return;
    sdl_->haltChannel(channel);
}
