#pragma once

#include <QtGlobal>
#include <optional>

class QIODevice;

// What the header of a FLAC, AIFF or Ogg (Vorbis, Opus) file says about its sound, read without
// decoding any, so that a file that claims a rate or channels no device plays, or more sound
// than a player may hold, is refused before SDL or a codec converts anything. (Wave files have
// Wave_Header; tracker modules and MIDI say nothing of the kind: SDL renders them at the
// device's rate, within the decoder's other limits.)
struct Sound_Claims {
    int rate = 0;
    int channels = 0;
    qint64 frames = -1; // -1: the header does not say
};

// The claims from the start of the file (and, for Ogg, its last page), or nothing when it is
// none of these formats or its header is cut short.
std::optional<Sound_Claims> readSoundClaims(QIODevice& file);

// Whether a device plays the claims, and their sound, once decoded to the device format, fits
// in maxBytes (a file that does not say its length fits here; the decoder's cap holds it).
bool claimsFit(const Sound_Claims& claims, qint64 maxBytes);
