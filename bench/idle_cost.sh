#!/usr/bin/env bash
# Idle cost of the clock beside xclock and a bare Qt Widgets window: all run in one Xvfb for the
# same wall time, then CPU seconds per hour, wake-ups per second (context switches summed over
# all threads) and peak resident memory of each are printed, with the CPU of a program that only
# wakes up five times a second (bench/wake_floor) as the least five wake-ups can cost here.
# The clock's threads are listed one by one.
#   bench/idle_cost.sh [seconds] [build folder]
# (default 60 seconds and build/; builds nothing: run ./run.sh or ./test.sh first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$(cd "${2:-$here/build}" && pwd)
bash "$here/tools/ensure_packages.sh" xvfb x11-apps
work=$(mktemp -d)
trap 'kill $clock $xclock $bare $floor $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/tessellon" "$work/"

# shellcheck source=tests/support/virtual_display.sh
source "$here/tests/support/virtual_display.sh"
start_virtual_display "$work"
export SDL_AUDIODRIVER=dummy
xclock -digital -update 1 -geometry +300+300 >/dev/null 2>&1 &
xclock=$!
"$build/bench/bare_window" >/dev/null 2>&1 &
bare=$!
"$build/bench/wake_floor" &
floor=$!
sleep 2
# The clock comes last: a window shown later would take the input focus from it, which wakes it.
"$work/tessellon" >/dev/null 2>&1 &
clock=$!
sleep 2 # let it finish starting; the start-up has its own benchmark

# One line a thread: pid, tid, name, CPU nanoseconds (schedstat is far finer than the 10 ms of
# /proc/PID/stat) and context switches. A thread may end while it is read: it is left out.
sample() {
    local task ns switches name
    for task in /proc/"$1"/task/*; do
        read -r ns _ 2>/dev/null <"$task/schedstat" || continue
        switches=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status" 2>/dev/null) ||
            continue
        name=$(tr ' ' _ <"$task/comm" 2>/dev/null) || continue
        echo "$1 ${task##*/} $name $ns $switches"
    done
}

# Read at the start and at the end only, since reading more often would disturb what is
# measured. Each thread counts from its first reading (from zero if it was born in between) to
# its last; a thread gone by the end (Qt's pooled threads end after 30 idle seconds) is left out.
start=$(date +%s%N)
for pid in $clock $xclock $bare $floor; do sample "$pid" | sed "s/^/0 /"; done >"$work/samples"
sleep "$seconds"
for pid in $clock $xclock $bare $floor; do sample "$pid" | sed "s/^/1 /"; done >>"$work/samples"
wall=$((($(date +%s%N) - start) / 1000000))
peak() { awk '/^VmHWM/ {print $2 / 1024}' "/proc/$1/status"; }
grep -q libSDL2 "/proc/$clock/maps" && sdl=loaded || sdl="not loaded"

awk -v ms="$wall" -v clock="$clock" -v xclock="$xclock" -v bare="$bare" -v floor="$floor" \
    -v sdl="$sdl" \
    -v cm="$(peak "$clock")" -v xm="$(peak "$xclock")" -v bm="$(peak "$bare")" '
{
    key = $2 " " $3
    if ($1 == 0) {
        first[key] = $5
        firstSw[key] = $6
    } else {
        last[key] = $5
        lastSw[key] = $6
        pidOf[key] = $2
        name[key] = $4
    }
}
function perHour(ns) { return ns / 1e9 * 3600 / s }
END {
    s = ms / 1000
    for (key in last) {
        cpu[pidOf[key]] += last[key] - first[key]
        sw[pidOf[key]] += lastSw[key] - firstSw[key]
    }
    c = cpu[clock]; x = cpu[xclock]; b = cpu[bare]
    for (key in first)
        if (!(key in last))
            ++gone[substr(key, 1, index(key, " ") - 1)]
    printf "wall seconds                  %.1f\n", s
    printf "tessellon CPU s per hour      %.3f\n", perHour(c)
    printf "xclock    CPU s per hour      %.3f\n", perHour(x)
    printf "bare Qt window CPU s per hour %.3f\n", perHour(b)
    printf "CPU ratio tessellon/xclock    %s\n", (x > 0 ? sprintf("%.3f", c / x) : "n/a")
    printf "tessellon over bare CPU s/h   %.3f\n", perHour(c - b)
    printf "5 bare wake-ups/s CPU s/hour  %.3f\n", perHour(cpu[floor])
    printf "tessellon wake-ups per second %.2f\n", sw[clock] / s
    printf "xclock    wake-ups per second %.2f\n", sw[xclock] / s
    printf "bare window wake-ups a second %.2f\n", sw[bare] / s
    printf "tessellon threads gone by end %d\n", gone[clock]
    printf "tessellon peak RSS MB         %.1f\n", cm
    printf "xclock    peak RSS MB         %.1f\n", xm
    printf "bare Qt window peak RSS MB    %.1f\n", bm
    printf "tessellon over bare window MB %.1f\n", cm - bm
    printf "SDL in tessellon at rest      %s\n", sdl
    printf "tessellon threads (CPU ms, wake-ups per second):\n"
    for (key in last)
        if (pidOf[key] == clock)
            printf "  %-18s %8.2f %6.2f\n", name[key], (last[key] - first[key]) / 1e6, (lastSw[key] - firstSw[key]) / s
}' "$work/samples"
