/*
 * Fills a table of function pointers from SDL2_mixer, opened at run time, and hands it out only
 * when complete. load() opens the library, resolves each name through lookUp() and then sets two
 * hints through the table itself, so a caller gets either nullptr or a table whose every pointer
 * is set.
 */
#include "platform/sound/sdl_library.h"

#include <dlfcn.h>

namespace {

// Function is deduced from the field, so the cast takes the field's signature; nothing checks that
// the name belongs to it.
template <typename Function> bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::unique_ptr<const Sdl_Library> Sdl_Library::load() {
    // RTLD_NOW makes an unresolved function fail here, not at a later call in mid-sound.
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!mixer)
        return nullptr;
    auto library = std::make_unique<Sdl_Library>();
    // dlsym also searches the libraries the handle depends on, so the SDL_ names need no dlopen of
    // their own. A field added to Sdl_Library needs a line here, or it stays null.
    const bool found = lookUp(mixer, "SDL_SetHint", library->setHint) &&
                       lookUp(mixer, "SDL_SetMemoryFunctions", library->setMemoryFunctions) &&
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
                       lookUp(mixer, "Mix_Playing", library->playing) &&
                       lookUp(mixer, "Mix_GetChunk", library->channelChunk);
    if (!found)
        return nullptr;
    // Set before the caller can start a subsystem, since SDL reads the signal hint while
    // initialising.
    library->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    library->setHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    return library;
}
