#pragma once

#include <QString>

struct Mix_Chunk;

// The SDL2_mixer audio device, opened once for the program. When no device can be opened every
// channel stays silent and every call does nothing.
class Sdl_Audio {
public:
    Sdl_Audio();
    ~Sdl_Audio();
    Sdl_Audio(const Sdl_Audio&) = delete;
    Sdl_Audio& operator=(const Sdl_Audio&) = delete;

    bool available() const { return open_; }

    // A decoded wave file, or nullptr when it cannot be read or no device is open.
    Mix_Chunk* load(const QString& path);
    void release(Mix_Chunk* chunk);
    void play(int channel, Mix_Chunk* chunk); // returns at once
    void halt(int channel);

private:
    bool open_ = false;
};
