// The decoding child for the tests and the benchmarks, which are not the clock and so cannot run
// themselves to decode: `sound_decoder_child --decode-sound MAX_BYTES SECONDS FILE`.
#include "platform/sound/decoder_child.h"

int main(int argc, char* argv[]) {
    return decoder_child::isCalled(argc, argv) ? decoder_child::run(argc, argv) : 2;
}
