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

one_clock_per_settings_file() {
    export SDL_AUDIODRIVER=dummy
    e2e_start_program
    local pid_a=$pid pid_b clock_a clock_b
    clock_a=$(poll_long clock_of "$pid_a") || fail "clock A did not appear"
    "$work/b/tessellon" >>"$work/output" 2>&1 &
    pid_b=$!
    echo "$pid_b" >"$work/b.pid"
    clock_b=$(poll_long clock_of "$pid_b") || fail "clock B, on another settings file, did not appear"
    poll_long above "$clock_b" "$clock_a" >/dev/null || fail "clock B, shown last, is not on top"
    echo "ok: clocks on two settings files run side by side, B on top"

    run_to_end 15 "$work/tessellon" || fail "the second start on A's settings file still runs"
    ((run_status == 0)) || fail "the second start ended with status $run_status"
    kill -0 "$pid_a" 2>/dev/null || fail "clock A ended when its file was started again"
    poll_long above "$clock_a" "$clock_b" >/dev/null || fail "the second start did not raise clock A"
    (($(clock_count) == 2)) || fail "$(clock_count) clocks are shown, not 2"
    echo "ok: a second start on A's file ended with status 0 and raised A; two clocks shown"

    kill -KILL "$pid_a"
    wait "$pid_a" 2>/dev/null || true
    [[ -e $work/TN.sav.lock ]] || fail "no lock file was left by the killed clock"
    e2e_start_program
    poll_long clock_of "$pid" >/dev/null || fail "after a SIGKILL of A, A did not start again"
    echo "ok: a start after A was killed opens the clock"
    kill "$pid_b"
}

poll_long() { poll_until $((SECONDS + 15)) "$@"; }

clock_count() { shown_windows | awk '$4 == 180 && $5 == 100' | wc -l; }

# A second folder with a copy of its own, for clock B.
copy_for_a_second_file() {
    mkdir "$work/b"
    cp "$program" "$work/b/tessellon"
}

e2e_main --before copy_for_a_second_file one_clock_per_settings_file "$@"
