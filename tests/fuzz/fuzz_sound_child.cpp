// The decoding child of the sound fuzz target: the program's decoder, built without the
// sanitizers, as it runs in the program.
#include "platform/sound/decoder_child.h"

int main(int argc, char* argv[]) {
    return decoder_child::isCalled(argc, argv) ? decoder_child::run(argc, argv) : 2;
}
