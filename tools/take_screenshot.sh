#!/usr/bin/env bash
# Takes the screenshot that the AppStream metadata shows: the real clock under Xvfb at 10:08 on
# Monday 9 March 2026 (faked), cut out of the screen once the face shows that time, written to
# dist/screenshots/clock.png. The same program gives the same file byte for byte.
#   tools/take_screenshot.sh [build folder, default build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"

art=$root/art/clock_window
target=$root/dist/screenshots/clock.png

clock_at_ten_past_eight() {
    export SDL_AUDIODRIVER=dummy
    # A copy of ours never reads or writes the user's own settings.
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    mkdir -p "$XDG_CONFIG_HOME"

    e2e_start_program_at '2026-03-09 10:08:00'
    window=$(poll_until $((SECONDS + 30)) shown_window 180 100) || fail "no clock window"
    # One tick paints every slot; its last minute digit and the weekday show that it has.
    poll_until $((SECONDS + 30)) shows_image "$art/Time_Count_8.bmp" "$window" 132 8 \
        >/dev/null || fail "the face does not show 10:08"
    poll shows_image "$art/Week_Count_1.bmp" "$window" 67 70 >/dev/null ||
        fail "the face does not show Monday"
    # The window's own picture, 180 x 100.
    "$imagemagick/convert" "$work/screen.png" -alpha off -strip "$target"
    echo "wrote $target"
}

bash "$root/tools/ensure_packages.sh" xvfb x11-utils xdotool imagemagick faketime libfaketime tzdata
build=${1:-$root/build}
[[ -x $build/tessellon ]] || bash "$root/tools/build.sh" "$build"
mkdir -p "$root/dist/screenshots"
e2e_prepare "$build/tessellon"
failure_shot=$work/failure.png
e2e_run_in_display clock_at_ten_past_eight
