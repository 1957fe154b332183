#pragma once

#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class QFile;
struct Mix_Chunk;
struct Wave_Header;

// The SDL2_mixer audio device, with one mixer channel for each sound player. The device is open
// only while something sounds, or while SDL_mixer's own loader decodes a file: a play opens it
// when it is closed, and once no channel has played for a whole check and no decoding holds
// it, it closes again, so at rest SDL runs no audio thread at all. Plain PCM wave files convert
// without the device; other files go through SDL_mixer's loader, which converts to the open
// device's format. Decoding may run on another thread. The device always has the same format,
// so a decoded chunk stays valid across a close and a reopen.
// SDL2 and SDL2_mixer are loaded when first needed, not linked: with the libraries they pull in
// they would add about 5 MB and 20 ms to every start, also of a clock that never sounds.
// When SDL is missing or no device can be opened every call does nothing and every channel
// stays silent. SDL reads SDL_AUDIODRIVER each time the device opens. The players that use it
// must be destroyed before it, and it lives in the thread that runs the event loop (its close
// check is a timer); only decode() and endThread() may be called from another thread.
class Sdl_Audio {
public:
    static constexpr int channel_count = 4; // MMControl(0) to MMControl(3)
    // A file that would take more than this decoded is not decoded: about 12 minutes of
    // CD-quality stereo.
    static constexpr qint64 max_decoded_bytes = 128 * 1024 * 1024;

    Sdl_Audio();
    ~Sdl_Audio();
    Sdl_Audio(const Sdl_Audio&) = delete;
    Sdl_Audio& operator=(const Sdl_Audio&) = delete;

    // Opens the device when it is closed (it closes again by itself); false when none opens.
    bool openDevice();

    // Keeps the device open, opening it when it is closed, until the matching releaseHold();
    // false, and nothing held, when no device opens.
    bool holdOpen();
    void releaseHold();

    // Makes ready to decode the file on another thread, from a look at its header: loads the
    // libraries, and holds the device open when the file needs SDL_mixer's loader (Held: call
    // releaseHold() once decoded). Impossible without SDL, or without a device for such a file.
    enum class Decoding { Impossible, Ready, Held };
    Decoding prepareDecoding(const QString& path);

    // A sound file decoded and converted to the device format, or nullptr when the file is
    // missing, is not audio, is damaged (cut short included) or would take more than
    // max_decoded_bytes. Safe on any thread once prepareDecoding() has made it ready.
    Mix_Chunk* decode(const QString& path) const;
    void release(Mix_Chunk* chunk); // stops the chunk wherever it plays; nullptr is allowed
    // Frees what SDL keeps for the calling thread: the last call of a thread that decoded.
    void endThread() const;

    // The tone that stands in for a file that cannot be played; it belongs to this object and
    // is never released.
    Mix_Chunk* fallbackTone();

    // Both ignore a null chunk and a channel outside 0 to channel_count - 1.
    void play(int channel, Mix_Chunk* chunk); // from the start, once; returns at once
    void halt(int channel);

private:
    struct Library; // SDL's functions, looked up in the loaded libraries

    Mix_Chunk* convertInPieces(QFile& file, const Wave_Header& header, std::uint16_t format) const;
    bool loadLibrary();
    bool open();
    void close();
    void finishClosing();
    void checkQuiet();

    std::unique_ptr<const Library> sdl_;
    bool open_ = false;
    int holds_ = 0;
    std::vector<std::int16_t> toneSamples_;
    std::unique_ptr<Mix_Chunk> tone_;
    bool quietAtLastCheck_ = false;
    QTimer closeCheck_;
    std::thread closer_;
};
