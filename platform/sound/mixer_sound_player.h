#pragma once

#include "platform/sound/decode_cancel.h"
#include "platform/sound_player.h"

#include <QDateTime>
#include <QObject>
#include <optional>
#include <thread>

class Sdl_Audio;
struct Mix_Chunk;

// A Sound_Player on one mixer channel of its own, so players never stop each other.
// "Open" takes the named file in place of what was open; "Close" stops and puts it away, "Stop"
// halts this player's channel, "Sound" plays the open file from the start. Setting the file name
// alone changes nothing until the next "Open". A file that cannot be played (missing, empty,
// unreadable, not audio, damaged, too large to hold decoded) opens as a built-in tone instead, so
// an alarm is never silent; an empty name opens nothing, and without a device nothing sounds.
// Files decode on a thread of their own (which waits for Sdl_Audio's decoding child), so the
// event loop runs on while a large one loads: a "Sound" given meanwhile plays once the file is
// ready. The last decoded file stays with the player after "Close" and is used again while its
// size and modification time are unchanged. Destroying the player ends a decoding at once.
class Mixer_Sound_Player : public Sound_Player {
public:
    Mixer_Sound_Player(Sdl_Audio& audio, int channel); // channel 0 to Sdl_Audio::channel_count - 1
    ~Mixer_Sound_Player() override;
    Mixer_Sound_Player(const Mixer_Sound_Player&) = delete;
    Mixer_Sound_Player& operator=(const Mixer_Sound_Player&) = delete;

    void setFileName(const QString& path) override;
    void command(Command c) override;
    bool playing() const override;

private:
    // A file as it stands on disk: a change of either size or time means a new sound.
    struct File_Key {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const File_Key&) const = default;
    };
    struct Decoded {
        File_Key key;
        Mix_Chunk* chunk; // nullptr: the file cannot be played
    };
    enum class State { Closed, Loading, Ready };

    void open();
    void close();
    void sound();
    void becomeReady(Mix_Chunk* decoded);
    void startDecoding(const File_Key& key);
    void decodingDone();
    void forgetDecoded();

    Sdl_Audio& audio_;
    int channel_;
    QString fileName_;
    State state_ = State::Closed;
    File_Key wanted_;                  // what the last Open named, while Loading
    Mix_Chunk* open_ = nullptr;        // what Sound plays, while Ready
    bool playWhenReady_ = false;       // a Sound came while Loading
    std::optional<Decoded> kept_;      // the last file decoded
    std::optional<File_Key> decoding_; // the file the worker decodes
    std::thread worker_;
    Mix_Chunk* workerResult_ = nullptr; // written by the worker before it hands back
    Decode_Cancel cancel_;              // raised when the player goes
    QObject handBack_; // the worker's finish is queued to it, in the event loop's thread
};
