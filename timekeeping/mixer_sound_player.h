#pragma once

#include "timekeeping/sound_player.h"

class Sdl_Audio;
struct Mix_Chunk;

// A Sound_Player on one mixer channel of its own, so players never stop each other.
// "Open" loads the named file; when it loads, it replaces what was open, and when it does not
// (no name, missing, not audio, damaged, no device) the player stays as it was. "Close" stops
// and frees what is open, "Stop" halts this player's channel, "Sound" plays the open file from
// the start. Setting the file name alone changes nothing until the next "Open".
class Mixer_Sound_Player : public Sound_Player {
public:
    Mixer_Sound_Player(Sdl_Audio& audio, int channel); // channel 0 to Sdl_Audio::channel_count - 1
    ~Mixer_Sound_Player() override;
    Mixer_Sound_Player(const Mixer_Sound_Player&) = delete;
    Mixer_Sound_Player& operator=(const Mixer_Sound_Player&) = delete;

    void setFileName(const QString& path) override;
    void command(Command c) override;

private:
    void open();
    void close();

    Sdl_Audio& audio_;
    int channel_;
    QString fileName_;
    Mix_Chunk* chunk_ = nullptr; // the open file
};
