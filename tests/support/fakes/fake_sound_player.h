#pragma once

#include "platform/sound_player.h"

#include <QStringList>

// Records what a player was told, as readable lines: "File C:/a.wav", "Open", "Sound".
class Fake_Sound_Player : public Sound_Player {
public:
    void setFileName(const QString& path) override {
        fileName = path;
        calls << QStringLiteral("File ") + path;
    }
    void command(Command c) override {
        static const char* names[] = {"Open", "Close", "Stop", "Sound"};
        calls << QString::fromLatin1(names[static_cast<int>(c)]);
    }

    QString fileName;
    QStringList calls;
};
