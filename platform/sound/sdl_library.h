#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <memory>

// SDL2 and SDL2_mixer's functions, looked up in the libraries loaded with dlopen: only the
// declarations of SDL's headers are used, so nothing links them. SDL2_mixer brings SDL2 with it;
// the handle is kept for the rest of the process, as the libraries it pulls in cannot all be
// unloaded: they are loaded into the sound host and the decoding child, whose ends give them
// back, and into the clock only when no host runs. Loading sets SDL's hints: no signal handlers of
// its own (they would swallow SIGINT and SIGTERM) and strict truncation (a wave file whose samples
// end early is damaged).
struct Sdl_Library {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_SetMemoryFunctions) setMemoryFunctions;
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
    decltype(&Mix_GetChunk) channelChunk;

    // Nothing when SDL2_mixer is missing or lacks one of the functions.
    static std::unique_ptr<const Sdl_Library> load();
};

// The one format every chunk has, the device's and the decoder's: signed 16-bit stereo.
namespace device_format {
constexpr int rate = 44100;
constexpr int channels = 2;
constexpr int frame_bytes = channels * 2;
} // namespace device_format
