#pragma once

#include <QString>

// One wave-audio player, driven like a media control: a file name and four commands.
// A command that cannot be carried out (no device, no file, nothing open) does nothing and
// throws nothing; "Sound" returns at once and the sound plays on by itself.
class Sound_Player {
public:
    enum class Command { Open, Close, Stop, Sound };

    virtual ~Sound_Player() = default;
    virtual void setFileName(const QString& path) = 0;
    virtual void command(Command c) = 0;
    // Whether a "Sound" is still being carried out: from the command (also while the file is
    // still being made ready) until the sound has ended or a "Stop", "Close" or "Open" ended it.
    // What stands in for a file that cannot be played counts; a sound that cannot start does
    // not.
    virtual bool playing() const = 0;
};

// Stop, close, name the file, open: the player is ready to sound the file.
void reopen(Sound_Player& player, const QString& file);
