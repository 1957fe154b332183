#!/usr/bin/env bash
# The real clock under Xvfb, started at 9:57:57 on Monday 9 March 2026 (faked): the face shows
# 9:58 and 9:59 in the compact layout with the one-digit slash, then 10:00 in the wide layout,
# each pixel for pixel the sprites at their slot positions on the background; the minute timer
# reaches the later boundaries by repeating on its own. 9:58 and 9:59 are a quiet run, put
# straight on the screen by a thread of the clock's own while the rest of it sleeps until 10:00:
# a window laid over the clock and taken away again, which has the clock repaint from its
# backing store, must show 9:59 too (on a bare display). Then again from 9:59:50 at
# QT_SCALE_FACTOR=2: the window twice the size, showing the 2x drawings ("@2x" files) at twice
# the slot positions.
#
# Usage: bash test_clock_face.sh path/to/tessellon
# The screenshots go to e2e_clock_face/ in $TESSELLON_BUILD_DIR (if set).
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

art=$source_root/art/clock_window

face_turns_at_ten_at_both_scales() {
    export SDL_AUDIODRIVER=dummy
    trap 'cp "$work/output" "$out/program.log" || true; e2e_stop_program' EXIT
    local date_row=(Days_3 11+70 Days_Break2 31+70 Days_9 41+70 Week_Count_1 67+70) scale start
    for scale in 1 2; do
        start='09:59:50'
        ((scale == 1)) && start='09:57:57'
        e2e_start_program_at "2026-03-09 $start" QT_SCALE_FACTOR=$scale
        window=$(poll_until $((SECONDS + 30)) first_window) || fail "no window titled Tessellon"
        read -r window x y width height <<<"$window"
        echo "scale $scale: clock window at $x,$y, $width x $height"
        # The first run has no TN.sav; the second comes back where the first one ended.
        ((scale == 1)) && read -r first_x first_y <<<"$(first_start_position 180 100)"
        [ "$x,$y" = "$first_x,$first_y" ] ||
            fail "the clock belongs at $first_x,$first_y on $desktop"
        [ "$width x $height" = "$((180 * scale)) x $((100 * scale))" ] ||
            fail "the clock is $((180 * scale)) x $((100 * scale)) pixels at scale $scale"
        # Written at start-up, beside the program.
        [ -f "$work/TN.sav" ] || fail "no TN.sav beside the program"

        expected_face "$out/expected_0958_x$scale.png" "$scale" Time_Count_9 29+8 \
            Time_Break 66+8 Time_Count_5 83+8 Time_Count_8 120+8 "${date_row[@]}"
        expected_face "$out/expected_0959_x$scale.png" "$scale" Time_Count_9 29+8 \
            Time_Break 66+8 Time_Count_5 83+8 Time_Count_9 120+8 "${date_row[@]}"
        expected_face "$out/expected_1000_x$scale.png" "$scale" Time_Count_1 12+8 \
            Time_Count_0 47+8 Time_Break 82+8 Time_Count_0 97+8 Time_Count_0 132+8 \
            "${date_row[@]}"
        if ((scale == 1)); then
            poll_until $((SECONDS + 20)) quiet_run_put >/dev/null ||
                fail "no thread of the clock puts a quiet run"
            local before_run
            before_run=$(main_thread_switches)
            wait_for_face "$out/expected_0958_x1.png" 20 "at_0958_x1"
            wait_for_face "$out/expected_0959_x1.png" 80 "at_0959_x1"
            # Nothing else reaches the clock on a bare display: it sleeps through the run.
            if [[ $desktop == none ]] && [[ $(main_thread_switches) != "$before_run" ]]; then
                fail "the clock's main thread woke during the quiet run"
            fi
            # A window manager may place the cover elsewhere, a compositor keeps the clock's
            # pixels while it is covered: only a bare display repaints from the clock.
            if [[ $desktop == none ]]; then
                cover_and_uncover_the_clock
                wait_for_face "$out/expected_0959_x1.png" 10 "uncovered_0959_x1"
            fi
        else
            wait_for_face "$out/expected_0959_x$scale.png" 20 "before_1000_x$scale"
        fi
        wait_for_face "$out/expected_1000_x$scale.png" $((scale == 1 ? 80 : 20)) "after_1000_x$scale"
        e2e_stop_program
    done
}

first_window() { shown_windows | awk 'NR == 1'; }

# A run has started once its thread exists, and the main thread sleeps again after starting it.
quiet_run_put() {
    grep -qx QuietMinutes /proc/"$pid"/task/*/comm 2>/dev/null &&
        [[ $(awk '{print $3}' /proc/"$pid"/task/"$pid"/stat) == S ]] && echo yes
}
# The times the main thread went to sleep or was put aside.
main_thread_switches() {
    awk '/ctxt_switches/ {s += $2} END {print s}' /proc/"$pid"/task/"$pid"/status
}

# Lays a window over the whole clock until the clock's pixels on the screen are gone, then takes
# it away: the X server then asks the clock to repaint what was covered.
cover_and_uncover_the_clock() {
    xmessage -geometry "${width}x$height+$x+$y" -bg red cover &
    local cover=$!
    poll_until $((SECONDS + 20)) clock_covered >/dev/null || fail "the cover never showed"
    kill "$cover"
    wait "$cover" 2>/dev/null || true
}
# Read from the screen, not the clock: an X server may answer for a covered window with the
# pixels it last had.
clock_covered() {
    screenshot "$work/screen.png" "$window"
    "$imagemagick/convert" "$work/screen.png" -crop "${width}x$height+$x+$y" +repage -alpha off \
        "$work/region.png"
    [[ $("$imagemagick/compare" -metric AE "$out/expected_0959_x1.png" "$work/region.png" null: \
        2>&1) != 0 ]] && echo yes
}

# The face as it must look at the scale: the background and each slot's sprite at the slot's
# position, in the drawings for the scale. Arguments: sprite name and left,top in 1x pixels, one
# pair per shown slot.
expected_face() {
    local target=$1 scale=$2 suffix=
    shift 2
    ((scale == 1)) || suffix=@${scale}x
    local args=("$art/background$suffix.bmp") left top
    while [ $# -gt 0 ]; do
        IFS=+ read -r left top <<<"$2"
        args+=("$art/$1$suffix.bmp" -geometry "+$((left * scale))+$((top * scale))" -composite)
        shift 2
    done
    "$imagemagick/convert" "${args[@]}" -alpha off "$target"
}

# Takes screenshots until the clock's pixels equal the expected face, for at most $2 seconds;
# the last one stays as $3.png, the clock cut out of it as $3.clock.png.
wait_for_face() {
    local expected=$1 seconds=$2 name=$3 differing=
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -le $deadline ]; do
        differing=$(pixels_differing "$expected" "$window" 0 0)
        cp "$work/screen.png" "$out/$name.png"
        cp "$work/region.png" "$out/$name.clock.png"
        if [ "$differing" = "0" ]; then
            echo "$name: the face matches $(basename "$expected")"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
        sleep 0.2
    done
    fail "$name: $differing pixels differ from $(basename "$expected") (see $out)"
}

# A folder of its own for the screenshots, emptied of an earlier run's.
empty_picture_folder() {
    out=$shots/e2e_clock_face
    mkdir -p "$out"
    rm -f "$out"/*.png
}

e2e_main --before empty_picture_folder face_turns_at_ten_at_both_scales "$@"
