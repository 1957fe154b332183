#!/usr/bin/env bash
# Cost of the open options dialog once it has been left alone, beside the same clock at rest
# with no dialog. Each clock runs in an X server of its own (one input focus each: every dialog
# keeps it, and its caret would blink); the dialog is opened through the panel as a user does,
# a key pressed in its first field, and the measurement starts 15 s later (after the caret's quiet spell)
# and lasts the given seconds. Figures as bench/idle_cost.sh prints them.
#   bench/dialog_idle.sh [seconds] [build folder] [label=build folder ...]
# (default 60 and build/; builds nothing). Each extra argument runs another build's dialog
# beside the first, e.g. before=/tmp/before/build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$(cd "${2:-$here/build}" && pwd)
shift $(($# < 2 ? $# : 2))
bash "$here/tools/ensure_packages.sh" xvfb xdotool x11-utils
# shellcheck source=bench/probed.sh
source "$here/bench/probed.sh"
probed_setup "$build"

# Waits up to 20 s for a shown window of the size; prints "x y" of its corner.
window_of_size() { # WxH
    local deadline=$((SECONDS + 20)) found
    while ((SECONDS < deadline)); do
        found=$(xwininfo -root -children | awk -v size="$1" '$0 ~ " " size "\\+" {
            split($NF, at, "+"); print at[2], at[3]; exit }')
        [[ -z $found ]] || { echo "$found"; return 0; }
        sleep 0.1
    done
    echo "no window of $1 shown" >&2
    return 1
}

start_clock() { # label, build folder, whether to open the dialog
    mkdir "$work/$1"
    cp "$(cd "$2" && pwd)/tessellon" "$work/$1/"
    # Written out first: a copy's pages still waiting for the disk count as the process's own
    # dirty memory.
    sync "$work/$1/tessellon"
    start_virtual_display "$work/$1"
    servers+=("$xvfb_pid")
    start_probed "$1" "$work/$1/tessellon"
    window_of_size 180x100 >/dev/null
    [[ $3 == dialog ]] || return 0
    xdotool mousemove 90 50 click 3
    read -r px py <<<"$(window_of_size 100x110)"
    xdotool mousemove $((px + 27)) $((py + 95)) click 1
    local deadline=$((SECONDS + 20)) dialog=
    while [[ -z $dialog ]] && ((SECONDS < deadline)); do
        dialog=$(xdotool search --onlyvisible --name '^Option \(Tessellon\)$' 2>/dev/null || true)
        sleep 0.1
    done
    [[ -n $dialog ]] || { echo "$1: the dialog did not open" >&2; return 1; }
    # A key into the field that has the focus (the first one), where the caret blinks.
    xdotool key Right
}

start_clock at-rest "$build" none
start_clock dialog "$build" dialog
for entry in "$@"; do
    start_clock "${entry%%=*}" "${entry#*=}" dialog
done
sleep 15
probed_reading start
sleep "$seconds"
probed_reading end
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); $seconds s with the dialogs left alone"
probed_report "$seconds"
