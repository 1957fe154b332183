// Start-up time of the clock: from starting the process to the first fully painted face (time
// digits green and the weekday white on the screen), median over repeated runs. Needs a running
// X server in DISPLAY with no window manager. TN.sav beside the clock is removed before each
// run, so every run is a first start at the top left corner.
//   startup_probe <path to tessellon in an empty folder> [runs]
#include "x_probe.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool isWhite(unsigned long pixel) {
    return ((pixel >> 16) & 0xff) > 200 && ((pixel >> 8) & 0xff) > 200 && (pixel & 0xff) > 200;
}

// True when the minute units (x 120 to 167, y 8 to 63) show green and the weekday
// (x 67 to 97, y 70 to 90) shows white: the first tick has painted the whole face.
bool facePainted(Display* display) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), 0, 0, 180, 100, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool green = false, white = false;
    for (int y = 8; y < 63 && !green; ++y)
        for (int x = 120; x < 167 && !green; ++x)
            green = x_probe::isGreen(XGetPixel(image, x, y));
    for (int y = 70; y < 90 && !white; ++y)
        for (int x = 67; x < 97 && !white; ++x)
            white = isWhite(XGetPixel(image, x, y));
    XDestroyImage(image);
    return green && white;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <tessellon> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 11;
    Display* display = x_probe::openDisplay();
    if (!display)
        return 1;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        x_probe::prepareFreshStart(display, argv[1]);
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execl(argv[1], argv[1], static_cast<char*>(nullptr));
            _exit(127);
        }
        while (!facePainted(display) && Clock::now() - start < std::chrono::seconds(10))
            usleep(1000);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        times.push_back(ms);
        std::printf("run %d: %.1f ms\n", run + 1, ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("median start-up to painted face: %.1f ms over %d runs\n", times[times.size() / 2],
                runs);
    XCloseDisplay(display);
    return 0;
}
