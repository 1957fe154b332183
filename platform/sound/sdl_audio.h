#pragma once

#include "platform/sound/sound_decoder.h"

#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class Decode_Cancel;
struct Mix_Chunk;
struct Sdl_Library;

// The SDL2_mixer audio device, with one mixer channel for each sound player. The device is open
// only while something sounds: a play opens it when it is closed, and once no channel has
// played for a whole check it closes again, so at rest SDL runs no audio thread at all. Files
// decode in a child process of their own (Sound_Decoder), to the device's format, which never
// changes, so a decoded chunk stays valid across a close and a reopen.
// SDL2 and SDL2_mixer are loaded when first needed, not linked: with the libraries they pull in
// they would add about 5 MB and 20 ms to every start, also of a clock that never sounds. Once
// loaded they stay for the life of the process, so the clock's Sdl_Audio lives in its sound host
// (Sound_Host), which ends once the clock holds no sound; the clock makes one of its own only
// should no host run (Local_Audio).
// When SDL is missing or no device can be opened every call does nothing and every channel
// stays silent. SDL reads SDL_AUDIODRIVER each time the device opens. The players that use it
// must be destroyed before it, and it lives in the thread that runs the event loop (its close
// check is a timer); only decode() and endThread() may be called from another thread.
class Sdl_Audio {
public:
    static constexpr int channel_count = 4; // MMControl(0) to MMControl(3)

    // decoderProgram runs the decoding child (see Sound_Decoder).
    explicit Sdl_Audio(QString decoderProgram, Sound_Decoder::Limits limits = {});
    ~Sdl_Audio();
    Sdl_Audio(const Sdl_Audio&) = delete;
    Sdl_Audio& operator=(const Sdl_Audio&) = delete;

    // Opens the device when it is closed (it closes again by itself); false when none opens.
    bool openDevice();

    // Loads the libraries decode() needs; false without SDL.
    bool prepareDecoding();

    // A sound file decoded and converted to the device format, or nullptr when the file is
    // missing, is not audio, is damaged (cut short included), is over one of the decoder's
    // limits, or its decoding failed, crashed or was cancelled. Safe on any thread once
    // prepareDecoding() has succeeded; it waits for the decoding child.
    Mix_Chunk* decode(const QString& path, const Decode_Cancel* cancel) const;
    void release(Mix_Chunk* chunk); // stops the chunk wherever it plays; nullptr is allowed
    // Frees what SDL keeps for the calling thread: the last call of a thread that decoded.
    void endThread() const;

    // The tone that stands in for a file that cannot be played; it belongs to this object and
    // is never released.
    Mix_Chunk* fallbackTone();

    // Both ignore a null chunk and a channel outside 0 to channel_count - 1.
    void play(int channel, Mix_Chunk* chunk); // from the start, once; returns at once
    void halt(int channel);
    // Whether the channel still plays: false while the device is closed or closing, and on a
    // device opened again until something is played on it.
    bool playing(int channel) const;

    // For a process about to end: every channel stops now, and from here on nothing waits on
    // SDL. A device that is open stays open and one that is closing finishes by itself (the
    // process's end and the sound server tear them down; closing can take 1.5 s on
    // PulseAudio), and a released chunk is only freed.
    void prepareForExit();

private:
    bool loadLibrary();
    bool open();
    void close();
    void finishClosing();
    void checkQuiet();

    Sound_Decoder decoder_;
    // Shared with a closing thread, which a process that is ending does not wait for: the
    // libraries stay until that thread is done with them.
    std::shared_ptr<const Sdl_Library> sdl_;
    bool open_ = false;
    bool exiting_ = false;
    std::vector<std::int16_t> toneSamples_;
    std::unique_ptr<Mix_Chunk> tone_;
    bool quietAtLastCheck_ = false;
    QTimer closeCheck_;
    std::thread closer_;
    // Frees released samples; each waits for the one before it.
    std::thread freer_;
};
