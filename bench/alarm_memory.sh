#!/usr/bin/env bash
# Memory with a large alarm file: timer 1 set to 7:30 with a long wave file (default 600 seconds
# of 16-bit mono at 44.1 kHz, 53 MB); RSS, PSS and Private_Dirty (smaps_rollup) of each clock
# beside a bare Qt window's, and Private_Dirty of each clock together with its children (the
# sound host and its decoding child, while they run; a clock that plays in its own process has
# its decoding child only).
#   bench/alarm_memory.sh [seconds of sound] [build folder] [label=build folder ...]
# At rest, hours before the alarm at most times of day: each clock reads its TN.sav, and after
# 15 s the figures are printed.
#   bench/alarm_memory.sh --around-alarm [seconds of sound] [build folder] [label=build ...]
# Around the alarm: every clock starts at 7:28:40 on one fake clock running at real speed
# (libfaketime) and plays the file at 7:30 on SDL's dummy driver (which plays in real time), and
# again at 7:33 for timer 2, whose sound is decoded at 7:32, after timer 1's was given back (for
# a sound of up to two minutes): what a second sound leaves behind shows too. Private_Dirty is
# printed every 5 s until 80 s after the second sound ended, of each clock and (+kids) of each
# clock with its children, then, for each, its figure at rest (7:28:55), its largest, its last,
# and when it was back within 0.1 MB of the rest figure after the second sound.
# (Default 600 seconds and build/; builds nothing.) Each extra argument runs another build
# beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
around=0
if [[ ${1:-} == --around-alarm ]]; then
    around=1
    shift
fi
length=${1:-600}
build=$(cd "${2:-$here/build}" && pwd)
shift $(($# < 2 ? $# : 2))
bash "$here/tools/ensure_packages.sh" xvfb
((around)) && bash "$here/tools/ensure_packages.sh" libfaketime
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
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

# Around the alarm every clock runs on one fake clock: 7:28:40 two seconds from now.
fake_start=$(TZ=UTC date -d '2026-03-09 07:28:40' +%s)
real_start=$(($(date +%s) + 2))
clock_env=()
((around)) && clock_env=(TZ=UTC LD_PRELOAD="$faketime_lib" FAKETIME="$(printf %+d $((fake_start - real_start)))")

"$build/bench/bare_window" >/dev/null 2>&1 &
pids+=($!)
labels+=(bare-Qt)
for entry in "tessellon=$build" "$@"; do
    mkdir "$work/${entry%%=*}"
    cp "$(cd "${entry#*=}" && pwd)/tessellon" "$work/${entry%%=*}/"
    write_alarm_settings "$work/${entry%%=*}/TN.sav" "$work/long.wav" 0 "$around" 33
    # Written out first: a copy's pages still waiting for the disk count as the process's own
    # dirty memory.
    sync "$work/${entry%%=*}/tessellon"
    env "${clock_env[@]}" "$work/${entry%%=*}/tessellon" >/dev/null 2>&1 &
    pids+=($!)
    labels+=("${entry%%=*}")
done

dirty_mb() { awk '/^Private_Dirty:/ {printf "%.2f", $2 / 1024}' "/proc/$1/smaps_rollup"; }
# The process and all its descendants.
process_tree() {
    local child
    echo "$1"
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        process_tree "$child"
    done
}
# Private_Dirty of the process with its descendants (one that ends meanwhile counts nothing).
tree_dirty_mb() {
    local kb=0 pid
    for pid in $(process_tree "$1"); do
        kb=$((kb + $(awk '/^Private_Dirty:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)))
    done
    awk -v kb="$kb" 'BEGIN {printf "%.2f", kb / 1024}'
}

if ((!around)); then
    sleep 15
    echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); alarm file $(($(stat -c %s "$work/long.wav") / 1048576)) MiB, timer 1 at 7:30, now $(date +%H:%M)"
    printf "%-12s %8s %8s %8s %13s\n" program RSS_MB PSS_MB Dirty_MB Dirty+kids_MB
    for i in "${!pids[@]}"; do
        printf "%-12s" "${labels[$i]}"
        awk '/^(Rss|Pss|Private_Dirty):/ {printf " %8.2f", $2 / 1024}' \
            "/proc/${pids[$i]}/smaps_rollup"
        printf " %13s\n" "$(tree_dirty_mb "${pids[$i]}")"
    done
    exit 0
fi

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); alarm file $(($(stat -c %s "$work/long.wav") / 1048576)) MiB, ${length} s, timer 1 at 7:30 and timer 2 at 7:33; Private_Dirty MB"
printf "%-9s" fake_time
printf " %14s" "${labels[@]}"
for label in "${labels[@]:1}"; do
    printf " %14s" "$label+kids"
done
echo
# From 7:28:55, every 5 s, until 80 s after the second sound ended; 7:33:00 is 260 s after the
# start.
sound_ends=$((260 + length))
for ((at = 15; at <= sound_ends + 80; at += 5)); do
    sleep "$(awk -v target="$((real_start + at))" -v now="$(date +%s.%N)" \
        'BEGIN { print (target > now ? target - now : 0) }')"
    values=()
    for pid in "${pids[@]}"; do
        values+=("$(dirty_mb "$pid")")
    done
    for pid in "${pids[@]:1}"; do
        values+=("$(tree_dirty_mb "$pid")")
    done
    echo "$at ${values[*]}" >>"$work/samples"
    printf "%-9s" "$(TZ=UTC date -d "@$((fake_start + at))" +%H:%M:%S)"
    printf " %14s" "${values[@]}"
    echo
done
echo "rest: at 7:28:55; back: the first sample after the second sound ended (${length} s after 7:33) within 0.1 MB of rest"
printf "%-16s %8s %8s %8s %s\n" program rest_MB most_MB last_MB back
clocks=$((${#labels[@]} - 1))
for ((i = 1; i < ${#labels[@]} + clocks; ++i)); do
    if ((i < ${#labels[@]})); then
        printf "%-16s" "${labels[$i]}"
    else
        printf "%-16s" "${labels[$((i - clocks))]}+kids"
    fi
    awk -v column=$((i + 2)) -v ends="$sound_ends" -v start="$fake_start" '
        NR == 1 { rest = $column }
        { if ($column > most) most = $column; last = $column }
        back == "" && $1 > ends && $column <= rest + 0.1 { back = $1 }
        END {
            printf " %8.2f %8.2f %8.2f", rest, most, last
            if (back == "") print " not by the last sample"
            else printf " %s, %d s after the second sound ended\n",
                strftime("%H:%M:%S", start + back, 1), back - ends
        }' "$work/samples"
done
