#pragma once

#include <QString>

struct Mix_Chunk;

// The SDL2_mixer audio device, opened once for the program with one mixer channel for each
// sound player. When no device can be opened every call does nothing and every channel stays
// silent. SDL reads SDL_AUDIODRIVER when the device opens, so each lifetime may use another
// driver. The players that use it must be destroyed before it.
class Sdl_Audio {
public:
    static constexpr int channel_count = 4; // MMControl(0) to MMControl(3)

    Sdl_Audio();
    ~Sdl_Audio();
    Sdl_Audio(const Sdl_Audio&) = delete;
    Sdl_Audio& operator=(const Sdl_Audio&) = delete;

    bool available() const { return open_; }

    // A decoded sound file converted to the device format, or nullptr when the file is missing,
    // is not audio, is damaged (cut short included), or no device is open.
    Mix_Chunk* load(const QString& path);
    void release(Mix_Chunk* chunk); // stops the chunk wherever it plays; nullptr is allowed

    // Both ignore a null chunk and a channel outside 0 to channel_count - 1.
    void play(int channel, Mix_Chunk* chunk); // from the start, once; returns at once
    void halt(int channel);

private:
    bool open_ = false;
};
