#!/usr/bin/env bash
# Cost at rest of the clock beside the programs it should not be dearer than: the clocks that
# also change once a minute (xclock -digital -update 60, oclock) and a bare Qt Widgets window of
# the clock's size. All run in one Xvfb; the measurement starts 15 s after the last start and
# ends a few seconds after the given number of minute boundaries. For each program: CPU seconds
# per hour and wake-ups per second (voluntary and involuntary context switches), both counting
# every thread a program ever had, also the ones that ended in between (bench/probed.sh: the
# CPU clock read from outside, the switches from the preloaded bench/rusage_probe, whose
# readings fall outside the CPU interval), and RSS, PSS and Private_Dirty at the end
# (smaps_rollup: what it holds at rest, not its peak).
# The clocks' threads that still run are listed one by one.
#   bench/idle_cost.sh [boundaries] [build folder] [label=build folder[:NAME=VALUE] ...]
# (default 3 and build/; builds nothing: run ./run.sh or ./test.sh first). Each extra argument
# runs another build of the clock beside the first, e.g. before=/tmp/before/build, or the same
# build with an environment variable set: nomitshm=build:QT_XCB_NO_MITSHM=1.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
boundaries=${1:-3}
build=$(cd "${2:-$here/build}" && pwd)
shift $(($# < 2 ? $# : 2))
bash "$here/tools/ensure_packages.sh" xvfb x11-apps
work=$(mktemp -d)
trap 'kill "${probed_pids[@]}" $xvfb_pid 2>/dev/null || true; wait; rm -rf "$work"' EXIT

# shellcheck source=tests/support/virtual_display.sh
source "$here/tests/support/virtual_display.sh"
start_virtual_display "$work"
export SDL_AUDIODRIVER=dummy
probe=$build/bench/rusage_probe.so
# shellcheck source=bench/probed.sh
source "$here/bench/probed.sh"

start_probed xclock-60 xclock -digital -update 60 -geometry +300+300
start_probed oclock oclock -geometry 100x100+300+400
start_probed bare-Qt "$build/bench/bare_window"
sleep 2
# The clocks come last: a window shown later would take the input focus from them, which wakes
# them. Each runs from a folder of its own, so that each has its own TN.sav.
clocks=("tessellon=$build" "$@")
for entry in "${clocks[@]}"; do
    label=${entry%%=*}
    rest=${entry#*=}
    folder=${rest%%:*}
    setting=
    [[ $rest != *:* ]] || setting=${rest#*:}
    mkdir "$work/$label"
    cp "$(cd "$folder" && pwd)/tessellon" "$work/$label/"
    # Written out first: a copy's pages still waiting for the disk count as the process's own
    # dirty memory.
    sync "$work/$label/tessellon"
    start_probed "$label" env ${setting:+"$setting"} "$work/$label/tessellon"
done
sleep 15

# Per thread of a clock: tid, name, CPU nanoseconds (schedstat), context switches.
threads() {
    local task ns switches
    for task in /proc/"$1"/task/*; do
        read -r ns _ 2>/dev/null <"$task/schedstat" || continue
        switches=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status" 2>/dev/null) ||
            continue
        echo "${task##*/} $(tr ' ' _ <"$task/comm" 2>/dev/null) $ns $switches"
    done
}

# Read at the start and at the end only, since reading more often would disturb what is
# measured; the threads, like the CPU clocks, where the probe's readings fall outside.
reading() { # start|end
    local label
    if [[ $1 == start ]]; then probed_reading start; fi
    for label in "${clocks[@]}"; do
        label=${label%%=*}
        threads "$(probed_pid "$label")" | sed "s/^/$1 $label /" >>"$work/threads"
    done
    if [[ $1 == end ]]; then probed_reading end; fi
}
reading start
start=$(date +%s%N)
now=$(date +%s)
sleep $(((now / 60 + boundaries) * 60 + 3 - now))
reading end
wall=$((($(date +%s%N) - start) / 1000000))
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); $boundaries minute boundaries in $((wall / 1000)) s"
probed_report "$(awk -v ms="$wall" 'BEGIN {print ms / 1000}')"
echo "threads of the clocks still running (CPU ms, wake-ups over the interval):"
awk '
$1 == "start" { first[$2 " " $3] = $5; firstSw[$2 " " $3] = $6 }
$1 == "end" { key = $2 " " $3; if (key in first) printf "  %-10s %-18s %8.2f %5d\n", $2, $4, ($5 - first[key]) / 1e6, $6 - firstSw[key]
          else printf "  %-10s %-18s (born in the interval)\n", $2, $4 }
' "$work/threads"
