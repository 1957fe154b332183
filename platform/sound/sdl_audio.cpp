#include "platform/sound/sdl_audio.h"

#include "platform/sound/fallback_tone.h"
#include "platform/sound/sdl_library.h"

#include <QFileInfo>

namespace {

// About 23 ms. On PipeWire 512 frames started a sound about 4 ms sooner and 256 frames about
// 10 ms later (bench/sound_onset.sh's probe); 1024 leaves room for a busy two-core machine.
constexpr int buffer_frames = 1024;
// While the device is open the mixer is looked at this often; it closes after two quiet looks
// in a row, so the tail of a sound has at least this long to leave the device's buffers.
constexpr int check_milliseconds = 250;

bool isPlayerChannel(int channel) {
    return channel >= 0 && channel < Sdl_Audio::channel_count;
}

} // namespace

Sdl_Audio::Sdl_Audio(QString decoderProgram, Sound_Decoder::Limits limits)
    : decoder_(std::move(decoderProgram), limits) {
    closeCheck_.setSingleShot(true);
    closeCheck_.setInterval(check_milliseconds);
    QObject::connect(&closeCheck_, &QTimer::timeout, [this] { checkQuiet(); });
}

Sdl_Audio::~Sdl_Audio() {
    if (exiting_) {
        closeCheck_.stop();
        if (closer_.joinable())
            closer_.detach();
        if (freer_.joinable())
            freer_.detach();
        return;
    }
    close();
    finishClosing();
    if (freer_.joinable())
        freer_.join();
}

bool Sdl_Audio::openDevice() {
    return open();
}

bool Sdl_Audio::prepareDecoding() {
    return loadLibrary();
}

bool Sdl_Audio::loadLibrary() {
    if (!sdl_)
        sdl_ = Sdl_Library::load();
    return sdl_ != nullptr;
}

// SDL's audio is started only with the device and shut down with it: some drivers keep a
// thread of their own (ALSA looks for new devices ten times a second) while merely initialised.
bool Sdl_Audio::open() {
    if (open_)
        return true;
    if (exiting_)
        return false;
    finishClosing();
    if (!loadLibrary() || sdl_->initSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // No changes allowed: SDL converts to the device itself, and every chunk keeps this format.
    if (sdl_->openAudioDevice(device_format::rate, AUDIO_S16SYS, device_format::channels,
                              buffer_frames, nullptr, 0) != 0) {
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
    closer_ = std::thread([sdl = sdl_] {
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
    const bool quiet = sdl_->playing(-1) == 0;
    if (quiet && quietAtLastCheck_) {
        close();
        return;
    }
    quietAtLastCheck_ = quiet;
    closeCheck_.start();
}

void Sdl_Audio::prepareForExit() {
    if (open_)
        sdl_->haltChannel(-1);
    closeCheck_.stop();
    exiting_ = true;
}

// A chunk that SDL_mixer frees: the samples and the chunk come from SDL_malloc, and allocated
// is set. Only the libraries are looked at here (open_ belongs to the event loop's thread).
Mix_Chunk* Sdl_Audio::decode(const QString& path, const Decode_Cancel* cancel) const {
    if (!sdl_ || path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    const std::optional<Sound_Decoder::Samples> samples =
        decoder_.decode(path, {sdl_->malloc, sdl_->free}, cancel);
    if (!samples)
        return nullptr;
    auto* chunk = static_cast<Mix_Chunk*>(sdl_->malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        sdl_->free(samples->bytes);
        return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = samples->bytes;
    chunk->alen = static_cast<Uint32>(samples->size);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

void Sdl_Audio::endThread() const {
    if (sdl_)
        sdl_->tlsCleanup();
}

// A chunk exists only once the libraries are loaded; freeing it needs no open device. Giving
// back the pages of a long sound takes about 10 ms, so the samples are freed on a thread of
// their own once the mixer is done with them. Once the process is ending every channel has
// stopped and the chunk is freed at once.
void Sdl_Audio::release(Mix_Chunk* chunk) {
    if (!chunk)
        return;
    if (exiting_) {
        sdl_->free(chunk->abuf);
        sdl_->free(chunk);
        return;
    }
    finishClosing(); // a closing device may still be mixing it
    if (open_) {
        // Halting takes the mixer's lock: the device's thread is done with the chunk after it.
        for (int channel = 0; channel < channel_count; ++channel) {
            if (sdl_->channelChunk(channel) == chunk)
                sdl_->haltChannel(channel);
        }
    }
    freer_ = std::thread([sdl = sdl_, chunk, before = std::move(freer_)]() mutable {
        if (before.joinable())
            before.join();
        sdl->free(chunk->abuf);
        sdl->free(chunk);
    });
}

// Already in the device format, so the mixer plays the samples as they are; not allocated by
// SDL_mixer, so never handed to Mix_FreeChunk.
Mix_Chunk* Sdl_Audio::fallbackTone() {
    if (!tone_) {
        toneSamples_ = fallback_tone::samples(device_format::rate, device_format::channels);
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
    if (!chunk || !isPlayerChannel(channel) || exiting_ || !open())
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
