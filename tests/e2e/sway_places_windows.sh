#!/usr/bin/env bash
# The clock under sway, which places every XWayland window itself and ignores the positions
# windows ask for: what holds there. The clock shows, a right-click on it opens the panel and
# End on the panel saves where the clock really stands (sway centres it); with the README's
# for_window rule the clock stands where the rule puts it, and End saves that place.
#
# Usage: TESSELLON_DESKTOP=sway bash sway_places_windows.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

end_saves_where_sway_put_the_clock() {
    export SDL_AUDIODRIVER=dummy
    run_and_end "placed by sway"
    sway_command 'for_window [class="Tessellon" title="^Tessellon$"] move absolute position 844 668'
    run_and_end "with the for_window rule"
    [[ $x,$y == 844,668 ]] || fail "the for_window rule put the clock at $x, $y"
}

# Starts the program, opens the panel on the clock, ends it there and checks that TN.sav holds
# where the clock stood; sets $x and $y to that place.
run_and_end() { # what
    e2e_start_program
    clock=$(poll_until $((SECONDS + 15)) shown_window 180 100) ||
        fail "$1: the clock window did not appear"
    read -r x y _ _ <<<"$(geometry "$clock")"
    xdotool mousemove $((x + 50)) $((y + 30)) click 3
    panel=$(poll shown_window 100 110) || fail "$1: no panel after a right-click on the clock"
    read -r x y _ _ <<<"$(geometry "$clock")"
    click_in_panel 72 95 # End
    e2e_wait_for_exit $((SECONDS + 10)) || fail "$1: the program still runs after End"
    [[ $(saved_position) == "$((x * 15)) $((y * 15)) 15360 11520" ]] ||
        fail "$1: TN.sav holds $(saved_position) while the clock stood at $x, $y"
    echo "ok: $1: the clock at $x, $y, and End saved that place"
}

sway_command() {
    setpriv --reuid=65534 --regid=65534 --clear-groups \
        env SWAYSOCK="$(echo "$work"/sway/runtime/sway-ipc.*.sock)" swaymsg "$@" >/dev/null
}

only_under_sway() {
    [[ $desktop == sway ]] || {
        echo "FAIL: run with TESSELLON_DESKTOP=sway" >&2
        exit 1
    }
}

e2e_main --before only_under_sway end_saves_where_sway_put_the_clock "$@"
