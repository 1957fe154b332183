#pragma once

#include "platform/sound/sdl_audio.h"

#include <QString>
#include <memory>

// The audio device of the clock's own process, for a player whose sound host cannot be started
// or was lost: made the first time it is needed (which loads SDL into this process, for good)
// and kept. The players that used it must be destroyed before it.
class Local_Audio {
public:
    explicit Local_Audio(QString decoderProgram);

    Sdl_Audio& audio();
    // As Sdl_Audio::prepareForExit, for one that exists.
    void prepareForExit();

private:
    QString decoderProgram_;
    std::unique_ptr<Sdl_Audio> audio_;
};
