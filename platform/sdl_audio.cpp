#include "platform/sdl_audio.h"

#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr int output_rate = 44100;
constexpr int output_channels = 2;
constexpr int buffer_frames = 1024; // about 23 ms, so an alarm starts without a noticeable delay
// While the device is open the mixer is looked at this often; it closes after two quiet looks
// in a row, so the tail of a sound has at least this long to leave the device's buffers.
constexpr int check_milliseconds = 250;

bool isPlayerChannel(int channel) {
    return channel >= 0 && channel < Sdl_Audio::channel_count;
}

} // namespace

Sdl_Audio::Sdl_Audio() {
    // Without this SDL installs SIGINT/SIGTERM handlers that swallow those signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A wave file whose samples end before its header says is damaged: it does not open.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    closeCheck_.setSingleShot(true);
    closeCheck_.setInterval(check_milliseconds);
    QObject::connect(&closeCheck_, &QTimer::timeout, [this] { checkQuiet(); });
}

Sdl_Audio::~Sdl_Audio() {
    close();
}

bool Sdl_Audio::available() {
    return open();
}

// SDL's audio is started only with the device and shut down with it: some drivers keep a
// thread of their own (ALSA looks for new devices ten times a second) while merely initialised.
bool Sdl_Audio::open() {
    if (open_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // No changes allowed: SDL converts to the device itself, and every chunk keeps this format.
    if (Mix_OpenAudioDevice(output_rate, AUDIO_S16SYS, output_channels, buffer_frames, nullptr,
                            0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channel_count);
    open_ = true;
    quietAtLastCheck_ = false;
    closeCheck_.start();
    return true;
}

// SDL_mixer's channel calls must not be made while the device is closed: it frees its channels.
void Sdl_Audio::close() {
    closeCheck_.stop();
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void Sdl_Audio::checkQuiet() {
    if (!open_)
        return;
    const bool quiet = Mix_Playing(-1) == 0;
    if (quiet && quietAtLastCheck_) {
        close();
        return;
    }
    quietAtLastCheck_ = quiet;
    closeCheck_.start();
}

Mix_Chunk* Sdl_Audio::load(const QString& path) {
    if (path.isEmpty())
        return nullptr;
    SDL_RWops* file = SDL_RWFromFile(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return nullptr;
    if (!open()) {
        SDL_RWclose(file);
        return nullptr;
    }
    return Mix_LoadWAV_RW(file, 1); // closes the file, also when decoding fails
}

void Sdl_Audio::release(Mix_Chunk* chunk) {
    if (chunk)
        Mix_FreeChunk(chunk);
}

void Sdl_Audio::play(int channel, Mix_Chunk* chunk) {
    // Mix_PlayChannel(-1, ...) would take any free channel, another player's included.
    if (!chunk || !isPlayerChannel(channel) || !open())
        return;
    Mix_PlayChannel(channel, chunk, 0);
    quietAtLastCheck_ = false;
}

void Sdl_Audio::halt(int channel) {
    // Mix_HaltChannel(-1) would silence every player. A closed device plays nothing to halt.
    if (!open_ || !isPlayerChannel(channel))
        return;
    Mix_HaltChannel(channel);
}
