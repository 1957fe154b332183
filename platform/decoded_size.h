#pragma once

#include <QtGlobal>

class QIODevice;

// How many bytes a sound file takes once decoded to a device format of the given frame rate and
// bytes a frame, read from the file's header without decoding it, so that a file too large to
// hold can be turned down before any of it is decoded. A RIFF WAVE file gives it from its format
// and data chunks (a data chunk longer than the file counts as far as the file goes); any other
// file is taken as compressed at most compressed_ratio to one. A wave file whose format cannot
// be read gives 0: the decoder turns it down by itself.
namespace decoded_size {

constexpr int compressed_ratio = 12; // MP3 at 128 kbit/s against 16-bit stereo at 44.1 kHz

qint64 estimate(QIODevice& file, int outputRate, int outputFrameBytes);

} // namespace decoded_size
