// Preloaded into a measured program (LD_PRELOAD): on SIGRTMIN+3 it appends the process's own
// totals to the file named by RUSAGE_PROBE_FILE, one line "cpu-microseconds voluntary
// involuntary". getrusage counts every thread the process ever had, also the ones that have
// ended, which /proc/PID/task no longer lists. The reading itself wakes the process once.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

char path[4096];

// Digits by hand: the handler may call only what is safe inside a signal handler.
char* append(char* at, long long value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0)
        *at++ = digits[--n];
    return at;
}

void report(int) {
    const int saved = errno;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                          usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    char line[96];
    char* at = append(line, cpu);
    *at++ = ' ';
    at = append(at, usage.ru_nvcsw);
    *at++ = ' ';
    at = append(at, usage.ru_nivcsw);
    *at++ = '\n';
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = write(fd, line, at - line);
        close(fd);
    }
    errno = saved;
}

__attribute__((constructor)) void install() {
    const char* file = std::getenv("RUSAGE_PROBE_FILE");
    if (!file)
        return;
    int i = 0;
    for (; file[i] && i + 1 < int(sizeof path); ++i)
        path[i] = file[i];
    path[i] = '\0';
    struct sigaction action {};
    action.sa_handler = report;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGRTMIN + 3, &action, nullptr);
}

} // namespace
