#!/usr/bin/env bash
# A close from the window manager ends the clock as End does, on the real program under Xvfb
# with openbox: Alt+F4 on the clock window ends the program with status 0, and TN.sav, left
# empty by the start, then holds what End writes.
#
# Usage: bash test_window_manager_close.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

desktop=openbox # whatever TESSELLON_DESKTOP says

alt_f4_ends_the_clock_as_end_does() {
    export SDL_AUDIODRIVER=dummy
    e2e_start_program
    clock=$(poll_until $((SECONDS + 15)) shown_window 180 100) || fail "the clock did not appear"
    [[ -e $work/TN.sav && ! -s $work/TN.sav ]] || fail "the start did not leave an empty TN.sav"
    read -r x y _ _ <<<"$(geometry "$clock")"
    echo "ok: the clock is shown under openbox at $x, $y; TN.sav is empty"

    xdotool windowactivate "$clock"
    poll is_active "$clock" >/dev/null ||
        fail "openbox did not make the clock active (it holds $(active_window))"
    # A key openbox reads before its grab is in place is lost; pressing again until the program
    # ends is safe, since an ended program takes no second key.
    local deadline=$((SECONDS + 10))
    xdotool key alt+F4
    until e2e_wait_for_exit $((SECONDS + 2)); do
        ((SECONDS < deadline)) || fail "the program still runs after Alt+F4 on the clock"
        xdotool key alt+F4
    done
    ((exit_status == 0)) || fail "the program ended with status $exit_status after Alt+F4"
    read -r left top width height <<<"$(saved_position)"
    (($(stat -c %s "$work/TN.sav") == 44 && width == 15360 && height == 11520)) ||
        fail "after Alt+F4 TN.sav holds $(od -An -v -t x1 "$work/TN.sav" | xargs)"
    echo "ok: Alt+F4 ended the program with status 0; TN.sav holds left $left, top $top" \
        "on $width x $height twips"
}

# The window openbox holds active, as it names it on the root window.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '/window id/ { print $NF }'
}
is_active() { [[ $(active_window) == "$(printf '0x%x' "$1")" ]] && echo yes; }

e2e_main alt_f4_ends_the_clock_as_end_does "$@"
