// The least a program can spend on five wake-ups a second: it sleeps in poll() for 200 ms and
// does nothing else. bench/idle_cost.sh runs it beside the clock, since on some machines (virtual
// ones above all) a bare wake-up costs about as much as xclock's whole second.
#include <poll.h>

int main() {
    for (;;)
        poll(nullptr, 0, 200);
}
