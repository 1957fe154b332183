#!/usr/bin/env bash
# Whatever stands where the lock goes never keeps the clock from starting, on the real program
# under Xvfb: with an empty TN.sav.lock (what a power cut right after its creation leaves), one
# of garbage, a folder or a FIFO of that name, the clock shows at once; a second start on the
# same settings file still ends with status 0 and brings the running clock above another one;
# the thing in the lock's place is left as it was. Prints the time from each start to its clock.
#
# Usage: bash test_lock_file_kinds.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

no_lock_file_stops_a_start() {
    export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work/runtime
    lock=$work/TN.sav.lock
    local kind before launched show_ms pid_a pid_b clock_a clock_b
    for kind in empty garbage folder FIFO; do
        rm -rf "$lock"
        case $kind in
        empty) : >"$lock" ;;
        garbage) printf '\x01\xfe12345\nnot a lock at all\n' >"$lock" ;;
        folder) mkdir "$lock" ;;
        FIFO) mkfifo "$lock" ;;
        esac
        before=$(kind_of_lock)
        launched=$(microseconds)
        e2e_start_program
        wait_for_clock_of "$pid" "with $kind TN.sav.lock"
        show_ms=$((($(microseconds) - launched) / 1000))
        clock_a=$clock
        pid_a=$pid
        "$work/b/tessellon" >>"$work/output" 2>&1 &
        pid_b=$!
        echo "$pid_b" >"$work/b.pid"
        wait_for_clock_of "$pid_b" "of clock B"
        clock_b=$clock
        poll above "$clock_b" "$clock_a" >/dev/null || fail "clock B, shown last, is not on top"

        run_to_end 10 "$work/tessellon" ||
            fail "the second start with $kind TN.sav.lock still runs"
        ((run_status == 0)) ||
            fail "the second start with $kind TN.sav.lock ended with status $run_status"
        poll above "$clock_a" "$clock_b" >/dev/null ||
            fail "the second start with $kind TN.sav.lock did not raise the clock"
        kill -0 "$pid_a" 2>/dev/null || fail "the first clock ended at the second start"
        [[ $(kind_of_lock) == "$before" ]] || fail "TN.sav.lock, $before, is now $(kind_of_lock)"
        [[ $kind != garbage ]] || grep -q "not a lock at all" "$lock" ||
            fail "the garbage TN.sav.lock was rewritten"
        e2e_signal_program TERM $((SECONDS + 10))
        ((exit_status == 0)) || fail "SIGTERM ended the clock with status $exit_status"
        kill "$pid_b"
        wait "$pid_b" || true
        echo "ok: $kind TN.sav.lock: the clock showed $show_ms ms after the start; a second" \
            "start ended with status 0 and raised it; the lock's place was kept as it was"
    done
}

kind_of_lock() { stat -c %F "$lock" 2>/dev/null; }

# Polls every 20 ms, for up to 10 s, for the process's clock; sets $clock.
wait_for_clock_of() { # pid, what
    local deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        clock=$(clock_of "$1")
        [[ -n $clock ]] && return 0
        kill -0 "$1" 2>/dev/null || fail "the program ended before its clock showed $2"
        sleep 0.02
    done
    fail "no clock $2"
}

# A runtime folder for the socket, and a second folder with a copy of its own, for clock B.
copy_for_a_second_file() {
    e2e_require mkfifo
    mkdir -m 700 "$work/runtime"
    mkdir "$work/b"
    cp "$program" "$work/b/tessellon"
}

e2e_main --before copy_for_a_second_file no_lock_file_stops_a_start "$@"
