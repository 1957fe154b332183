#!/usr/bin/env bash
# One clock per settings file, on the real program under Xvfb. Clock A runs from one folder and
# clock B from another, B on top; a second start of A's copy opens no clock, ends with status 0
# and brings A to the front; after A is killed with SIGKILL (its lock and socket left behind) A
# starts again.
#
# Usage: bash test_single_instance.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# ---- inside the virtual display ----------------------------------------------------------------
if [[ "${1:-}" == --inside ]]; then
    e2e_inside "$2" "$3/e2e_single_instance_failure.png"
    export SDL_AUDIODRIVER=dummy

    poll() { poll_until $((SECONDS + 15)) "$@"; }
    # The shown clock window of a process.
    clock_of() {
        local id
        for id in $(search_windows --all --onlyvisible --pid "$1" --name '^Tessellon$'); do
            [[ $(geometry "$id" | awk '{ print $3 "x" $4 }') == 180x100 ]] && echo "$id"
        done
        true
    }
    clock_count() { shown_windows | awk '$4 == 180 && $5 == 100' | wc -l; }
    # Prints "yes" once the first window stands above the second: the root's children are listed
    # from the top down.
    above() {
        local order
        order=$(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }')
        local first second
        first=$(grep -nx "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)
        second=$(grep -nx "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)
        [[ -n $first && -n $second ]] && ((first < second)) && echo yes
    }

    e2e_start_program
    pid_a=$pid
    clock_a=$(poll clock_of "$pid_a") || fail "clock A did not appear"
    "$work/b/tessellon" >>"$work/output" 2>&1 &
    pid_b=$!
    echo "$pid_b" >"$work/b.pid"
    clock_b=$(poll clock_of "$pid_b") || fail "clock B, on another settings file, did not appear"
    poll above "$clock_b" "$clock_a" >/dev/null || fail "clock B, shown last, is not on top"
    echo "ok: clocks on two settings files run side by side, B on top"

    "$work/tessellon" >>"$work/output" 2>&1 &
    second=$!
    deadline=$((SECONDS + 15))
    while kill -0 "$second" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the second start on A's settings file still runs"
        sleep 0.1
    done
    status=0
    wait "$second" || status=$?
    ((status == 0)) || fail "the second start ended with status $status"
    kill -0 "$pid_a" 2>/dev/null || fail "clock A ended when its file was started again"
    poll above "$clock_a" "$clock_b" >/dev/null || fail "the second start did not raise clock A"
    (($(clock_count) == 2)) || fail "$(clock_count) clocks are shown, not 2"
    echo "ok: a second start on A's file ended with status 0 and raised A; two clocks shown"

    kill -KILL "$pid_a"
    wait "$pid_a" 2>/dev/null || true
    [[ -e $work/TN.sav.lock ]] || fail "no lock file was left by the killed clock"
    e2e_start_program
    poll clock_of "$pid" >/dev/null || fail "after a SIGKILL of A, A did not start again"
    echo "ok: a start after A was killed opens the clock"
    kill "$pid_b"
    exit 0
fi

# ---- outside: two folders, each with a copy of the program, then the virtual display -----------
program=$(realpath "${1:?usage: $0 path/to/tessellon}")
e2e_require Xvfb xdotool xwininfo
e2e_prepare "$program"
mkdir "$work/b"
cp "$program" "$work/b/tessellon"
e2e_run_inside "$0" "${TESSELLON_BUILD_DIR:-$work}"
