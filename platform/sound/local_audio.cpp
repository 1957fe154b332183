/*
 * Puts off building the Sdl_Audio until audio() is first called; prepareForExit() never creates
 * one just to end it.
 */
#include "platform/sound/local_audio.h"

Local_Audio::Local_Audio(QString decoderProgram) : decoderProgram_(std::move(decoderProgram)) {}

Sdl_Audio& Local_Audio::audio() {
    if (!audio_)
        audio_ = std::make_unique<Sdl_Audio>(decoderProgram_);
    return *audio_;
}

void Local_Audio::prepareForExit() {
    if (audio_)
        audio_->prepareForExit();
}
