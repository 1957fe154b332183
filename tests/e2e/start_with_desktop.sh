#!/usr/bin/env bash
# The clock started in the same instant as the window manager, as a login's autostart starts
# it: twenty times over, the window manager and the program are started together on a fresh
# X server, and each time, once the manager is ready, the clock is shown where TN.sav puts it.
#
# Usage: TESSELLON_DESKTOP=openbox bash start_with_desktop.sh path/to/tessellon [runs]
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

clock_started_with_the_window_manager() { # runs
    export SDL_AUDIODRIVER=dummy
    local runs=${1:-20} run
    for run in $(seq "$runs"); do
        cp "$work/TN.sav.written" "$work/TN.sav"
        spawn_window_manager "$work"
        e2e_start_program
        poll_until $((SECONDS + desktop_deadline)) manager_ready >/dev/null ||
            fail "run $run: $desktop did not become ready"
        poll_until $((SECONDS + 15)) shown_at_place >/dev/null ||
            fail "run $run: the clock is not shown at 744, 568 once $desktop is ready" \
                "(shown windows: $(shown_windows | xargs))"
        e2e_stop_program
        stop_desktop_processes
    done
    echo "ok: started together with $desktop $runs times, the clock was shown at its place" \
        "each time"
}

manager_ready() { window_manager_name && echo yes; }
shown_at_place() {
    local clock
    clock=$(shown_window 180 100)
    [[ -n $clock ]] && at_position "$clock" 744 568
}

# A window manager to start, and a saved place: 744, 568 on a 1024 x 768 screen (twips),
# nothing else set.
put_place_in_settings() {
    [[ $desktop =~ ^(openbox|xfwm4|i3)$ ]] || {
        echo "FAIL: TESSELLON_DESKTOP names no X window manager (openbox, xfwm4 or i3)" >&2
        exit 1
    }
    settings_bytes 11160 8520 15360 11520 0 0 0 0 >"$work/TN.sav.written"
}

e2e_main --bare-display --before put_place_in_settings clock_started_with_the_window_manager "$@"
