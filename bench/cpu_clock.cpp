// Prints, one line for each process id given, the CPU nanoseconds the process has used so far,
// every thread it ever had included, read from outside through the process's CPU clock; "-" for
// one that has ended. Unlike the rusage probe's reading, this one neither wakes the process nor
// costs it anything.
//   cpu_clock PID...
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        clockid_t clock{};
        timespec used{};
        const auto pid = static_cast<pid_t>(std::strtol(argv[i], nullptr, 10));
        if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &used) == 0)
            std::printf("%lld\n", used.tv_sec * 1000000000LL + used.tv_nsec);
        else
            std::printf("-\n");
    }
    return 0;
}
