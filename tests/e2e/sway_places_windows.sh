#!/usr/bin/env bash
# The clock under sway, which places every XWayland window itself and ignores the positions
# windows ask for: what holds there. The clock shows, a right-click on it opens the panel and
# End on the panel saves where the clock really stands (sway centres it); with the README's
# for_window rule the clock stands where the rule puts it, and End saves that place.
#
# Usage: bash sway_places_windows.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# ---- inside the virtual display ----------------------------------------------------------------
if [[ "${1:-}" == --inside ]]; then
    e2e_inside "$2" "$3/e2e_sway_failure.png"
    export SDL_AUDIODRIVER=dummy
    saved_position() { od -An -t d4 -N16 "$work/TN.sav" | xargs; }
    sway_command() {
        setpriv --reuid=65534 --regid=65534 --clear-groups \
            env SWAYSOCK="$(echo "$work"/sway/runtime/sway-ipc.*.sock)" swaymsg "$@" >/dev/null
    }

    # Starts the program, opens the panel on the clock, ends it there and checks that TN.sav
    # holds where the clock stood.
    run_and_end() { # what
        e2e_start_program
        clock=$(poll_until $((SECONDS + 15)) shown_window 180 100) ||
            fail "$1: the clock window did not appear"
        read -r x y _ _ <<<"$(geometry "$clock")"
        xdotool mousemove $((x + 50)) $((y + 30)) click 3
        panel=$(poll_until $((SECONDS + 10)) shown_window 100 110) ||
            fail "$1: no panel after a right-click on the clock"
        read -r x y _ _ <<<"$(geometry "$clock")"
        click_in_panel 72 95 # End
        e2e_wait_for_exit $((SECONDS + 10)) || fail "$1: the program still runs after End"
        [[ $(saved_position) == "$((x * 15)) $((y * 15)) 15360 11520" ]] ||
            fail "$1: TN.sav holds $(saved_position) while the clock stood at $x, $y"
        echo "ok: $1: the clock at $x, $y, and End saved that place"
    }

    run_and_end "placed by sway"
    sway_command 'for_window [class="Tessellon" title="^Tessellon$"] move absolute position 844 668'
    run_and_end "with the for_window rule"
    [[ $x,$y == 844,668 ]] || fail "the for_window rule put the clock at $x, $y"
    exit 0
fi

# ---- outside: a fresh folder, then sway --------------------------------------------------------
program=$(realpath "${1:?usage: $0 path/to/tessellon}")
[[ $desktop == sway ]] || {
    echo "FAIL: run with TESSELLON_DESKTOP=sway" >&2
    exit 1
}
e2e_require xdotool xwininfo setpriv
e2e_prepare "$program"
e2e_run_inside "$0" "$(shots_folder "${TESSELLON_BUILD_DIR:-$work}")"
