// Start-up time of programs side by side: from starting the process to its first painted window,
// median over repeated runs, the programs taking turns run by run. A clock is painted once its
// face is (time digits green and the weekday white on the screen); the bare Qt window
// (bench/bare_window --green) once its middle is green. Needs a running X server in DISPLAY with
// no window manager. TN.sav beside a clock is removed before each run, so every run is a first
// start at the top left corner.
//   startup_probe runs label=clock:<path to tessellon in an empty folder> label=bare:<path> ...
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

bool barePainted(Display* display) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), 90, 50, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool green = x_probe::isGreen(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return green;
}

struct Program {
    std::string label;
    bool bare;
    std::string path;
    std::vector<double> times;
};

double startOnce(Display* display, const Program& program) {
    x_probe::prepareFreshStart(display, program.path);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (program.bare)
            execl(program.path.c_str(), program.path.c_str(), "--green",
                  static_cast<char*>(nullptr));
        else
            execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto painted = program.bare ? barePainted : facePainted;
    while (!painted(display) && Clock::now() - start < std::chrono::seconds(10))
        usleep(1000);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s runs label=clock:<tessellon> label=bare:<bare_window> ...\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto equals = arg.find('='), colon = arg.find(':');
        if (equals == std::string::npos || colon == std::string::npos || colon < equals) {
            std::fprintf(stderr, "not label=kind:path: %s\n", argv[i]);
            return 2;
        }
        programs.push_back({arg.substr(0, equals),
                            arg.substr(equals + 1, colon - equals - 1) == "bare",
                            arg.substr(colon + 1),
                            {}});
    }
    Display* display = x_probe::openDisplay();
    if (!display)
        return 1;
    for (int run = 0; run < runs; ++run)
        for (Program& program : programs) {
            program.times.push_back(startOnce(display, program));
            std::printf("run %d %s: %.1f ms\n", run + 1, program.label.c_str(),
                        program.times.back());
        }
    for (Program& program : programs) {
        std::sort(program.times.begin(), program.times.end());
        std::printf("%-12s median start-up to painted window: %.1f ms over %d runs\n",
                    program.label.c_str(), program.times[program.times.size() / 2], runs);
    }
    XCloseDisplay(display);
    return 0;
}
