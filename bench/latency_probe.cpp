// Latency from a minute boundary to the repainted face, median over repeated runs. Each run
// starts the clock under libfaketime with its clock ahead of the real one by an offset chosen so
// that a faked minute boundary falls about 3 real seconds later, at a part of the second that
// differs from run to run (a timer on a fixed grid of the monotonic clock would otherwise meet
// every boundary at the same point of its period). libfaketime leaves the monotonic clock alone,
// as it is on a real machine. Once the face is painted, the probe keeps a copy of the clock's
// pixels and takes screenshots from just before that boundary until they differ. Needs a
// running X server in DISPLAY with no window manager; TN.sav beside the clock is removed before
// each run, so the clock opens at the top left corner.
// The last run goes on for a few more boundaries, a minute apart.
//   latency_probe <path to tessellon in an empty folder> <libfaketime.so.1> [runs] [later]
#include "x_probe.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int face_width = 180;
constexpr int face_height = 100;
constexpr long long first_faked_boundary = 1773050400; // 2026-03-09 10:00:00 UTC

double realNow() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void sleepUntil(double realTime) {
    const double wait = realTime - realNow();
    if (wait > 0)
        usleep(static_cast<useconds_t>(wait * 1e6));
}

std::vector<unsigned long> face(Display* display) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, face_width, face_height,
                              AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(face_width * face_height);
    for (int y = 0; y < face_height; ++y)
        for (int x = 0; x < face_width; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

// The first tick has painted the time: the minute units (x 120 to 167, y 8 to 63) show green.
bool timeShown(const std::vector<unsigned long>& pixels) {
    for (int y = 8; y < 63; ++y)
        for (int x = 120; x < 167; ++x)
            if (!pixels.empty() && x_probe::isGreen(pixels[y * face_width + x]))
                return true;
    return false;
}

pid_t startClock(const char* program, const char* faketime, double offset) {
    char relative[64];
    std::snprintf(relative, sizeof relative, "%+.6f", offset);
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv("LD_PRELOAD", faketime, 1);
        setenv("FAKETIME", relative, 1);
        setenv("LC_NUMERIC", "C", 1); // the decimal point libfaketime reads
        setenv("TZ", "UTC", 1);
        setenv("FAKETIME_DONT_FAKE_MONOTONIC", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <tessellon> <libfaketime.so.1> [runs] [later]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 9;
    const int later = argc > 4 ? std::atoi(argv[4]) : 3;
    Display* display = x_probe::openDisplay();
    if (!display)
        return 1;
    std::vector<double> latencies;
    std::vector<double> laterLatencies;
    for (int run = 0; run < runs; ++run) {
        x_probe::prepareFreshStart(display, argv[1]);
        // A different hour and minute each run: 10:00, 11:01, 12:02, ...
        const long long faked = first_faked_boundary + run * 3660LL;
        const double boundary = std::floor(realNow()) + 3 + (run + 0.5) / runs;
        const pid_t child = startClock(argv[1], argv[2], faked - boundary);

        // The last run stays on for the later boundaries, a minute apart: a clock long running
        // must meet them as well as the first one after its start.
        const int boundaries = run + 1 == runs ? 1 + later : 1;
        for (int k = 0; k < boundaries; ++k) {
            const double at = boundary + 60.0 * k;
            std::vector<unsigned long> before;
            if (k > 0)
                sleepUntil(at - 1);
            while (!timeShown(before = face(display)) && realNow() < at - 0.2)
                usleep(2000);
            if (!timeShown(before)) {
                std::printf("run %d: the face was not painted 0.2 s before boundary %d; left out\n",
                            run + 1, k + 1);
                break;
            }
            sleepUntil(at - 0.02);
            double changed = 0;
            while (realNow() < at + 2 && changed == 0)
                if (face(display) != before)
                    changed = realNow();
            if (changed == 0) {
                std::printf("run %d: the face did not change within 2 s of boundary %d\n", run + 1,
                            k + 1);
                break;
            }
            const double ms = (changed - at) * 1000;
            (k == 0 ? latencies : laterLatencies).push_back(ms);
            std::printf("run %d, boundary %d after the start: %.2f ms\n", run + 1, k + 1, ms);
        }
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    if (latencies.empty())
        return 1;
    const auto summary = [](const char* which, std::vector<double>& ms) {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        std::printf("%s: median %.2f ms over %zu boundaries (least %.2f, most %.2f)\n", which,
                    ms[ms.size() / 2], ms.size(), ms.front(), ms.back());
    };
    summary("first boundary after the start to repainted face", latencies);
    summary("later boundaries to repainted face", laterLatencies);
    return laterLatencies.size() == static_cast<std::size_t>(later) ? 0 : 1;
}
