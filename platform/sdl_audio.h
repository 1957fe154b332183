#pragma once

#include <QString>
#include <QTimer>
#include <memory>

struct Mix_Chunk;

// The SDL2_mixer audio device, with one mixer channel for each sound player. The device is open
// only while something sounds: a play opens it when it is closed, and once no channel has
// played for a whole check it closes again, so at rest SDL runs no audio thread at all. A load
// needs an open device to convert the file, so it may open the device briefly. The device
// always has the same format, so a loaded chunk stays valid across a close and a reopen.
// SDL2 and SDL2_mixer are loaded when first needed, not linked: with the libraries they pull in
// they would add about 5 MB and 20 ms to every start, also of a clock that never sounds.
// When SDL is missing or no device can be opened every call does nothing and every channel
// stays silent. SDL reads SDL_AUDIODRIVER each time the device opens. The players that use it
// must be destroyed before it, and it lives in the thread that runs the event loop (its close
// check is a timer).
class Sdl_Audio {
public:
    static constexpr int channel_count = 4; // MMControl(0) to MMControl(3)

    Sdl_Audio();
    ~Sdl_Audio();
    Sdl_Audio(const Sdl_Audio&) = delete;
    Sdl_Audio& operator=(const Sdl_Audio&) = delete;

    // Opens the device when it is closed (it closes again by itself); false when none opens.
    bool openDevice();

    // A decoded sound file converted to the device format, or nullptr when the file is missing,
    // is not audio, is damaged (cut short included), or no device opens.
    Mix_Chunk* load(const QString& path);
    void release(Mix_Chunk* chunk); // stops the chunk wherever it plays; nullptr is allowed

    // Both ignore a null chunk and a channel outside 0 to channel_count - 1.
    void play(int channel, Mix_Chunk* chunk); // from the start, once; returns at once
    void halt(int channel);

private:
    struct Library; // SDL's functions, looked up in the loaded libraries

    bool loadLibrary();
    bool open();
    void close();
    void checkQuiet();

    std::unique_ptr<const Library> sdl_;
    bool open_ = false;
    bool quietAtLastCheck_ = false;
    QTimer closeCheck_;
};
