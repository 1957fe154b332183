#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

class Decode_Cancel;

// Decodes sound files in a child process (decoder_child), so that no file can take the clock
// down, grow it without bound or stall it: the child runs under its own limits, this side waits
// at most `deadline` and then kills it, reads at most `maxBytes` and takes only a whole answer
// from a child that ended well. Any failure, of the file or of the child, gives nothing: the
// caller plays its stand-in.
//
// Called from any thread; it blocks that thread until the child has answered, failed, run out
// of time or been cancelled.
class Sound_Decoder {
public:
    struct Limits {
        // About 12 minutes of CD-quality stereo.
        std::int64_t maxBytes = 128 * 1024 * 1024;
        // The largest file allowed (8 kHz 8-bit mono that fills maxBytes) decodes in about a
        // second here; the rest is room for a slow, busy machine.
        std::chrono::milliseconds deadline{10000};
    };
    // Where the decoded samples go: SDL's allocator for a chunk, malloc elsewhere.
    struct Memory {
        void* (*allocate)(std::size_t);
        void (*release)(void*);
    };
    struct Samples { // in the device format: signed 16-bit stereo at 44100 Hz
        std::uint8_t* bytes = nullptr;
        std::int64_t size = 0;
    };

    // program runs the decoder when called as `program --decode-sound ...`: the clock itself
    // ("/proc/self/exe", which stays the running program across an upgrade) or a helper.
    Sound_Decoder(QString program, Limits limits);

    // The file's samples (release them with memory.release), or nothing.
    std::optional<Samples> decode(const QString& path, const Memory& memory,
                                  const Decode_Cancel* cancel = nullptr) const;

private:
    QString program_;
    Limits limits_;
};
