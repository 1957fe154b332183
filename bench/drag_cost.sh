#!/usr/bin/env bash
# What a drag costs: 5 s of pointer motion (250 moves of 2 x 1 pixels, 20 ms apart) with the
# left button held, under openbox, on the clock's face (the clock moves itself) and on an
# xclock's title bar (openbox moves it), each in an X server and window manager of its own.
# Prints the CPU milliseconds of the program, the window manager and the X server over the
# drag (bench/rusage_probe, every thread counted), their sum, and how far the window stood from
# where the pointer put it right after the last move and how long it took to get there.
#   bench/drag_cost.sh [build folder] [label=build folder ...]
# (default build/; builds nothing). Each extra argument drags another build of the clock too.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
shift $(($# < 1 ? $# : 1))
bash "$here/tools/ensure_packages.sh" xvfb xdotool x11-utils x11-apps openbox
# shellcheck source=bench/probed.sh
source "$here/bench/probed.sh"
probed_setup "$build"
moves=250

poll() { # deadline in seconds from now, command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
corner() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {print x, $NF}'; }
at() { [[ $(corner "$1") == "$2 $3" ]]; }

cpu_ms() { # label: CPU milliseconds between its two readings
    awk 'NR == 1 {c = $1} NR == 2 {printf "%.1f", ($1 - c) / 1000}' "$work/$1.usage"
}

drag() { # label, program command...
    local label=$1 window x y press_x press_y started
    shift
    mkdir "$work/$label"
    RUSAGE_PROBE_FILE=$work/$label-X.usage LD_PRELOAD=$probe start_virtual_display "$work/$label"
    servers+=("$xvfb_pid")
    local server=$xvfb_pid
    HOME=$work/$label start_probed "$label-wm" openbox --sm-disable
    poll 30 sh -c "xprop -root _NET_CLIENT_LIST | grep -q 'window id'"
    start_probed "$label" "$@"
    local pid=${probed_pids[-1]}
    poll 30 sh -c "xdotool search --all --onlyvisible --pid $pid --name . | grep -q ."
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name . | head -1)
    sleep 3 # settled: placed, painted, focused
    read -r x y <<<"$(corner "$window")"
    if [[ $label == xclock ]]; then
        local top
        top=$(xprop -id "$window" _NET_FRAME_EXTENTS | awk -F', ' '{print $3}')
        press_x=$((x + 50)) press_y=$((y - top / 2))
    else
        press_x=$((x + 90)) press_y=$((y + 50))
    fi
    xdotool mousemove "$press_x" "$press_y"
    sleep 0.5
    kill -s RTMIN+3 "$server" "$(probed_pid "$label-wm")" "$pid"
    local steps=()
    for _ in $(seq "$moves"); do steps+=(mousemove_relative 2 1 sleep 0.02); done
    xdotool mousedown 1 sleep 0.1 "${steps[@]}"
    started=$(date +%s%N)
    local want_x=$((x + 2 * moves)) want_y=$((y + moves)) off
    read -r off <<<"$(corner "$window" | awk -v x="$want_x" -v y="$want_y" '{print ($1 - x) "," ($2 - y)}')"
    poll 5 at "$window" "$want_x" "$want_y" || echo "$label: not at $want_x, $want_y but at $(corner "$window")"
    local settle=$((($(date +%s%N) - started) / 1000000))
    xdotool mouseup 1
    sleep 0.5
    kill -s RTMIN+3 "$server" "$(probed_pid "$label-wm")" "$pid"
    sleep 0.5
    local program wm xserver
    program=$(cpu_ms "$label") wm=$(cpu_ms "$label-wm") xserver=$(cpu_ms "$label-X")
    printf "%-10s %8s %8s %8s %8s %14s %9s\n" "$label" "$program" "$wm" "$xserver" \
        "$(awk -v a="$program" -v b="$wm" -v c="$xserver" 'BEGIN {print a + b + c}')" "$off" "$settle"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); $moves moves over 5 s"
printf "%-10s %8s %8s %8s %8s %14s %9s\n" dragged "prog_ms" "wm_ms" "X_ms" "sum_ms" \
    "off_after_px" "settle_ms"
drag xclock xclock -digital -update 60
# Each clock from a folder of its own: one clock runs per TN.sav.
for entry in "tessellon=$build" "$@"; do
    mkdir "$work/${entry%%=*}-bin"
    cp "$(cd "${entry#*=}" && pwd)/tessellon" "$work/${entry%%=*}-bin/"
    drag "${entry%%=*}" "$work/${entry%%=*}-bin/tessellon"
done
