#!/usr/bin/env bash
# Idle cost of the clock beside xclock: both run in one Xvfb for the same wall time, then CPU
# seconds per hour, wake-ups per second and peak resident memory of each are printed, with the
# peak memory of a bare Qt Widgets window as the baseline.
#   bench/idle_cost.sh [seconds]       (default 60; builds nothing: run ./run.sh or ./test.sh first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
bash "$here/tools/ensure_packages.sh" xvfb x11-apps
work=$(mktemp -d)
trap 'kill $clock $xclock $bare $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$here/build/tessellon" "$work/"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
"$work/tessellon" >/dev/null 2>&1 &
clock=$!
xclock -digital -update 1 -geometry +300+300 >/dev/null 2>&1 &
xclock=$!
"$here/build/bench/bare_window" >/dev/null 2>&1 &
bare=$!
sleep 2 # let both finish starting; the start-up has its own benchmark

# CPU time in nanoseconds over all threads (schedstat is far finer than the 10 ms of /proc/PID/stat).
cpu() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}'; }
c0=$(cpu $clock); x0=$(cpu $xclock); cs0=$(switches $clock); xs0=$(switches $xclock)
sleep "$seconds"
c1=$(cpu $clock); x1=$(cpu $xclock); cs1=$(switches $clock); xs1=$(switches $xclock)
peak() { awk '/^VmHWM/ {print $2 / 1024}' "/proc/$1/status"; }

awk -v s="$seconds" -v c="$((c1 - c0))" -v x="$((x1 - x0))" \
    -v cw="$((cs1 - cs0))" -v xw="$((xs1 - xs0))" -v cm="$(peak $clock)" -v xm="$(peak $xclock)" -v bm="$(peak $bare)" 'BEGIN {
    printf "wall seconds                  %d\n", s
    printf "tessellon CPU s per hour      %.3f\n", c / 1e9 * 3600 / s
    printf "xclock    CPU s per hour      %.3f\n", x / 1e9 * 3600 / s
    printf "CPU ratio tessellon/xclock    %s\n", (x > 0 ? sprintf("%.2f", c / x) : "n/a")
    printf "tessellon wake-ups per second %.1f\n", cw / s
    printf "xclock    wake-ups per second %.1f\n", xw / s
    printf "tessellon peak RSS MB         %.1f\n", cm
    printf "xclock    peak RSS MB         %.1f\n", xm
    printf "bare Qt window peak RSS MB    %.1f\n", bm
}'
