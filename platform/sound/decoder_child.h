#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>

class QFile;
struct Sdl_Library;
struct Wave_Header;

// The decoding of a sound file, run in a process of its own so that whatever a hostile file
// does to SDL or to a codec it loads (libFLAC, libvorbis, libmodplug...) ends that process and
// not the clock. The program runs it when called as
//   PROGRAM --decode-sound MAX_BYTES SECONDS FILE
// It limits itself first (address space, processor time to SECONDS, no files written, no core
// dump, SDL's allocations in all to twice MAX_BYTES and a little more), decodes FILE to the device
// format and writes to standard output the byte count (8 bytes, little-endian) and the samples; on
// any failure it writes nothing and ends with status 1. Sound_Decoder starts it and checks what
// comes back.
namespace decoder_child {

constexpr char argument[] = "--decode-sound";

// Whether the program was called to decode (its first argument is `argument`).
bool isCalled(int argc, char* argv[]);
int run(int argc, char* argv[]);

// Decoded samples in the device format, from SDL_malloc.
struct Samples {
    std::uint8_t* bytes = nullptr;
    qint64 size = 0;
};

// The file decoded in the calling process, or nothing when it is not audio, is damaged, claims
// what a device does not play or takes more than maxBytes decoded. Plain PCM wave files are
// converted piece by piece; others go through SDL_mixer's loader on a device of SDL's dummy
// driver, opened here.
std::optional<Samples> decodeFile(const Sdl_Library& sdl, const QString& path, qint64 maxBytes);

// Plain PCM of one or two channels: what convertPlainWave takes.
bool convertsInPieces(const Wave_Header& header);
std::optional<Samples> convertPlainWave(const Sdl_Library& sdl, QFile& file,
                                        const Wave_Header& header, qint64 maxBytes);

} // namespace decoder_child
