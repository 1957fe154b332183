#pragma once

#include "platform/sound_player.h"

#include <QObject>
#include <QString>
#include <memory>

class Local_Audio;
class Mixer_Sound_Player;
class Sound_Host_Link;

// A Sound_Player whose sound plays in the sound host, on the host's player of the same channel,
// so that the clock itself loads no SDL. An "Open" that names a file starts the host should none
// run, and one that names no file gives the sound back (the host goes once no player holds one);
// the other commands go to the host only while it holds this player's sound, and a "Sound" only
// once a file is open, as a Mixer_Sound_Player would carry it out.
// playing() never waits on the host: true from a "Sound" until "Stop", "Close", "Open" or the
// host's report that this very sound ended.
// It always rings: should the host not start, or be lost while it holds this player's sound, the
// player goes on in this process on a Mixer_Sound_Player of Local_Audio, its file opened again
// (and sounded again, had it been sounding), until it gives the sound back; the next file it
// opens goes to a host again.
class Hosted_Sound_Player : public Sound_Player {
public:
    Hosted_Sound_Player(Sound_Host_Link& host, Local_Audio& local, int channel);
    ~Hosted_Sound_Player() override;
    Hosted_Sound_Player(const Hosted_Sound_Player&) = delete;
    Hosted_Sound_Player& operator=(const Hosted_Sound_Player&) = delete;

    void setFileName(const QString& path) override;
    void command(Command c) override;
    bool playing() const override;

private:
    bool holding() const { return !openedName_.isEmpty(); }
    void open();
    void sound();
    void forward(Command c);
    void hostLost();
    void playLocally();

    Sound_Host_Link& host_;
    Local_Audio& local_;
    int channel_;
    QString fileName_;
    QString openedName_; // what the last Open named: while not empty the sound is held
    bool open_ = false;  // an Open came after the last Close
    bool playing_ = false;
    quint32 sequence_ = 0; // the number of the last Sound sent
    std::unique_ptr<Mixer_Sound_Player> inProcess_;
    QObject reports_; // the link's signals are connected to it
};
