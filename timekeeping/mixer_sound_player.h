#pragma once

#include "timekeeping/sound_player.h"

class Sdl_Audio;
struct Mix_Chunk;

// A Sound_Player on one mixer channel of its own, so players never stop each other.
class Mixer_Sound_Player : public Sound_Player {
public:
    Mixer_Sound_Player(Sdl_Audio& audio, int channel);
    ~Mixer_Sound_Player() override;

    void setFileName(const QString& path) override;
    void command(Command c) override;

private:
    Sdl_Audio& audio_;
    int channel_;
    QString fileName_;
    Mix_Chunk* chunk_ = nullptr; // the open file
};
