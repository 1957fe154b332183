#!/usr/bin/env bash
# Builds Tessellon and runs every test: the Qt Test suites headless, the end-to-end checks of the
# real program under Xvfb (bare and under five window managers and compositors) and a bounded
# fuzzing run of the settings reader; then the whole suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/ensure_packages.sh xvfb x11-utils x11-xserver-utils xdotool imagemagick faketime \
    libfaketime tzdata clang-14 libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file \
    lintian devscripts man-db groff-base mandoc python3-pyatspi at-spi2-core
# The desktops and sound servers the end-to-end scenarios also run on (tests/e2e/desktops.sh,
# tests/support/sound_server.sh), installed once here rather than by the tests running side by side.
bash tools/ensure_packages.sh openbox xfwm4 i3-wm mutter kwin-wayland sway xwayland dbus dbus-x11 \
    pipewire pipewire-pulse wireplumber pulseaudio pulseaudio-utils
# Most tests are end-to-end scripts that spend their time waiting on the real program (a faked
# minute to pass, a window, a sound), so two more run at once than there are cores: on two cores
# that takes the sanitizer build's tests from 6 to 3.5 minutes. The real-server and sway scenarios
# still run alone (tests/CMakeLists.txt).
jobs=$(($(nproc) + 2))

bash tools/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

bash tools/build.sh build-asan -DTESSELLON_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE fuzz
