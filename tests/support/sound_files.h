#pragma once

// The sound tests' files: whole files written and read, and sine-tone wave files as bytes.

#include "wav_fixture.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray toneBytes(const wav_fixture::Tone& tone) {
    const wav_fixture::Bytes bytes = wav_fixture::sineWave(tone);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Empty when the file cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
