#!/usr/bin/env bash
# Every signal ends the program the same way, on the real program under Xvfb (or the desktop
# TESSELLON_DESKTOP names): six times over, 300 SIGTERMs in a row end it with status 0, TN.sav
# as End writes it, the lock free and no socket left; a burst of SIGHUP and one of SIGINT do the
# same. Prints how long after a single SIGTERM, and after a click on End, the process was gone.
#
# Usage: bash test_signal_burst.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

every_signal_ends_with_status_0() {
    export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work/runtime
    sav=$work/TN.sav
    settings_bytes 12660 10020 15360 11520 1 0 7 30 >"$sav"
    cp "$sav" "$work/expected"

    local run sent signal took clicked px py
    for run in 1 2 3 4 5 6; do
        e2e_start_program
        expect_clock_at 844 668 "before burst $run" >/dev/null
        [[ -n $(left_sockets) ]] || fail "no socket in XDG_RUNTIME_DIR while the clock runs"
        sent=0
        while ((sent < 300)) && kill -TERM "$pid" 2>/dev/null; do
            sent=$((sent + 1))
        done
        e2e_wait_for_exit $((SECONDS + 10)) || fail "the program still runs after burst $run"
        expect_clean_end "burst $run ($sent SIGTERMs sent before it was gone)"
        echo "ok: burst $run: $sent SIGTERMs, status 0, lock free, no socket left"
    done

    for signal in HUP INT; do
        e2e_start_program
        expect_clock_at 844 668 "before the SIG$signal burst" >/dev/null
        for _ in $(seq 100); do kill -s "$signal" "$pid" 2>/dev/null || break; done
        e2e_wait_for_exit $((SECONDS + 10)) || fail "the program still runs after SIG$signal"
        expect_clean_end "a burst of SIG$signal"
        echo "ok: a burst of SIG$signal ended the program with status 0"
    done

    e2e_start_program
    expect_clock_at 844 668 "before one SIGTERM" >/dev/null
    sent=$(microseconds)
    kill -TERM "$pid"
    took=$(milliseconds_to_exit "$sent")
    expect_clean_end "one SIGTERM"
    echo "figure: one SIGTERM to the end of the process: $took ms (desktop: $desktop)"

    e2e_start_program
    expect_clock_at 844 668 "before End" >/dev/null
    panel_command 900 700
    read -r px py _ _ <<<"$(geometry "$panel")"
    xdotool mousemove $((px + 72)) $((py + 95))
    sleep 0.1
    clicked=$(microseconds)
    xdotool click 1
    took=$(milliseconds_to_exit "$clicked")
    expect_clean_end "End"
    echo "figure: a click on End to the end of the process: $took ms (desktop: $desktop)"
}

lock_free() { flock -n "$sav.lock" true && echo yes; }
left_sockets() { find "$XDG_RUNTIME_DIR" -name "tessellon-*" -printf "%p "; }

# Waits, 10 ms at a time, for the program to end; prints the milliseconds since $1
# (microseconds) and puts its status in $exit_status.
milliseconds_to_exit() {
    local since=$1 deadline=$((SECONDS + 10)) gone
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the program still runs 10 s after the request"
        sleep 0.01
    done
    gone=$(microseconds)
    exit_status=0
    wait "$pid" || exit_status=$?
    pid=
    rm -f "$work/program.pid"
    echo $(((gone - since) / 1000))
}

expect_clean_end() { # what
    ((exit_status == 0)) || fail "$1 ended the program with status $exit_status"
    [[ -z $(left_sockets) ]] || fail "$1 left behind: $(left_sockets)"
    [[ $(lock_free) == yes ]] || fail "$1 left the lock held"
    expect_bytes "$sav" "$work/expected" "after $1 TN.sav holds"
}

# A runtime folder of the program's own, where its socket goes.
make_a_runtime_folder() {
    e2e_require flock find
    mkdir -m 700 "$work/runtime"
}

e2e_main --before make_a_runtime_folder every_signal_ends_with_status_0 "$@"
