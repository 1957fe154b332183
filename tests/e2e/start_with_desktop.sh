#!/usr/bin/env bash
# The clock started in the same instant as the window manager, as a login's autostart starts
# it: twenty times over, the window manager and the program are started together on a fresh
# X server, and each time, once the manager is ready, the clock is shown where TN.sav puts it.
#
# Usage: TESSELLON_DESKTOP=openbox bash start_with_desktop.sh path/to/tessellon [runs]
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# ---- inside the virtual display ----------------------------------------------------------------
if [[ "${1:-}" == --inside ]]; then
    e2e_inside "$2" "$3/e2e_start_with_desktop_failure.png"
    runs=$4
    export SDL_AUDIODRIVER=dummy

    manager_ready() { window_manager_name && echo yes; }
    shown_at_place() {
        local clock
        clock=$(shown_window 180 100)
        [[ -n $clock ]] && at_position "$clock" 744 568
    }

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
    exit 0
fi

# ---- outside: a fresh folder with a saved place, then a bare virtual display ------------------
program=$(realpath "${1:?usage: $0 path/to/tessellon [runs]}")
runs=${2:-20}
e2e_require Xvfb xdotool xprop xwininfo
[[ $desktop =~ ^(openbox|xfwm4|i3)$ ]] || {
    echo "FAIL: TESSELLON_DESKTOP names no X window manager (openbox, xfwm4 or i3)" >&2
    exit 1
}
e2e_prepare "$program"
# 744, 568 on a 1024 x 768 screen (twips), nothing else set.
{
    printf '%b' "$(le32 11160)$(le32 8520)$(le32 15360)$(le32 11520)" '\x00\x00\x00' '\x00'
    printf '%b' '\x00\x00\x00\x00' "$(le16 0)$(le16 0)$(le16 0)$(le16 0)$(le16 0)$(le16 0)"
    printf '%b' "$(le16 0)$(le16 0)$(le16 0)$(le16 0)"
} >"$work/TN.sav.written"
ensure_desktop_packages
shots=$(shots_folder "${TESSELLON_BUILD_DIR:-$work}")
start_virtual_display "$work"
echo "$xvfb_pid" >"$work/display.pid"
status=0
bash "$0" --inside "$work" "$shots" "$runs" || status=$?
stop_virtual_display
exit "$status"
