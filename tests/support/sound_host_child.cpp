// The sound host for the tests and the benchmarks, which are not the clock and so cannot run
// themselves as its host: `sound_host_child --sound-host` on a socket, whose players decode
// through `sound_host_child --decode-sound ...` as the clock's host does through the clock.
#include "platform/sound/decoder_child.h"
#include "platform/sound/sound_host.h"

int main(int argc, char* argv[]) {
    if (decoder_child::isCalled(argc, argv))
        return decoder_child::run(argc, argv);
    return sound_host::isCalled(argc, argv) ? sound_host::run(argc, argv) : 2;
}
