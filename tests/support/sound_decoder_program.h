#pragma once

#include <QString>

// The decoding child the tests and benchmarks hand to Sdl_Audio (sound_decoder_child.cpp).
inline QString soundDecoderProgram() {
    return QStringLiteral(TESSELLON_SOUND_DECODER);
}
