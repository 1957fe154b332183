#pragma once

#include "platform/sound_player.h"

#include <QStringList>

// Records what a player was told, as readable lines: "File C:/a.wav", "Open", "Sound". It plays
// as the real one does, without a sound: "Open" with a name opens it (a missing file too: the
// real player opens the built-in tone for it), "Sound" on an open player starts playing, and
// "Stop", "Close" and "Open" end that. A test ends a sound as time would: sounding = false.
class Fake_Sound_Player : public Sound_Player {
public:
    void setFileName(const QString& path) override {
        fileName = path;
        calls << QStringLiteral("File ") + path;
    }
    void command(Command c) override {
        static const char* names[] = {"Open", "Close", "Stop", "Sound"};
        calls << QString::fromLatin1(names[static_cast<int>(c)]);
        if (c == Command::Sound) {
            sounding = !openFile.isEmpty();
            return;
        }
        sounding = false;
        if (c == Command::Open)
            openFile = fileName;
        if (c == Command::Close)
            openFile.clear();
    }
    bool playing() const override { return sounding; }

    QString fileName;
    QStringList calls;
    QString openFile; // what "Sound" plays; empty: nothing is open
    bool sounding = false;
};
