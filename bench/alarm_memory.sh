#!/usr/bin/env bash
# Memory at rest with a large alarm file: timer 1 set to 7:30 with a long wave file (default 600
# seconds of 16-bit mono at 44.1 kHz, 53 MB), hours before it is due at most times of day; each
# clock reads its TN.sav, then after 15 s its RSS, PSS and Private_Dirty (smaps_rollup) are
# printed beside a bare Qt window's.
#   bench/alarm_memory.sh [seconds of sound] [build folder] [label=build folder ...]
# (default 600 and build/; builds nothing). Each extra argument runs another build beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
length=${1:-600}
build=$(cd "${2:-$here/build}" && pwd)
shift $(($# < 2 ? $# : 2))
bash "$here/tools/ensure_packages.sh" xvfb
work=$(mktemp -d)
pids=()
labels=()
trap 'kill "${pids[@]}" $xvfb_pid 2>/dev/null || true; wait; rm -rf "$work"' EXIT
# shellcheck source=tests/support/virtual_display.sh
source "$here/tests/support/virtual_display.sh"
# shellcheck source=tests/e2e/lib_settings.sh
source "$here/tests/e2e/lib_settings.sh"
start_virtual_display "$work"
export SDL_AUDIODRIVER=dummy
"$build/make_test_wav" "$work/long.wav" $((length * 1000)) pcm16 440 44100

"$build/bench/bare_window" >/dev/null 2>&1 &
pids+=($!)
labels+=(bare-Qt)
for entry in "tessellon=$build" "$@"; do
    mkdir "$work/${entry%%=*}"
    cp "$(cd "${entry#*=}" && pwd)/tessellon" "$work/${entry%%=*}/"
    write_alarm_settings "$work/${entry%%=*}/TN.sav" "$work/long.wav" 0
    # Written out first: a copy's pages still waiting for the disk count as the process's own
    # dirty memory.
    sync "$work/${entry%%=*}/tessellon"
    "$work/${entry%%=*}/tessellon" >/dev/null 2>&1 &
    pids+=($!)
    labels+=("${entry%%=*}")
done
sleep 15
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); alarm file $(($(stat -c %s "$work/long.wav") / 1048576)) MiB, timer 1 at 7:30, now $(date +%H:%M)"
printf "%-12s %8s %8s %8s\n" program RSS_MB PSS_MB Dirty_MB
for i in "${!pids[@]}"; do
    printf "%-12s" "${labels[$i]}"
    awk '/^(Rss|Pss|Private_Dirty):/ {printf " %8.2f", $2 / 1024} END {print ""}' \
        "/proc/${pids[$i]}/smaps_rollup"
done
