#include "platform/sdl_audio.h"

#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr int output_rate = 44100;
constexpr int output_channels = 2;
constexpr int buffer_frames = 1024; // about 23 ms, so an alarm starts without a noticeable delay

bool isPlayerChannel(int channel) {
    return channel >= 0 && channel < Sdl_Audio::channel_count;
}

} // namespace

Sdl_Audio::Sdl_Audio() {
    // Without this SDL installs SIGINT/SIGTERM handlers that swallow those signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A wave file whose samples end before its header says is damaged: it does not open.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    if (Mix_OpenAudio(output_rate, AUDIO_S16SYS, output_channels, buffer_frames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(channel_count);
    open_ = true;
}

Sdl_Audio::~Sdl_Audio() {
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    // Leaves SDL's audio fully shut down, so a later Sdl_Audio starts afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Sdl_Audio::load(const QString& path) {
    if (!open_ || path.isEmpty())
        return nullptr;
    SDL_RWops* file = SDL_RWFromFile(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return nullptr;
    return Mix_LoadWAV_RW(file, 1); // closes the file, also when decoding fails
}

void Sdl_Audio::release(Mix_Chunk* chunk) {
    if (chunk)
        Mix_FreeChunk(chunk);
}

void Sdl_Audio::play(int channel, Mix_Chunk* chunk) {
    // Mix_PlayChannel(-1, ...) would take any free channel, another player's included.
    if (!open_ || !chunk || !isPlayerChannel(channel))
        return;
    Mix_PlayChannel(channel, chunk, 0);
}

void Sdl_Audio::halt(int channel) {
    // Mix_HaltChannel(-1) would silence every player.
    if (!open_ || !isPlayerChannel(channel))
        return;
    Mix_HaltChannel(channel);
}
