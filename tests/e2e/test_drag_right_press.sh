#!/usr/bin/env bash
# A right press in the middle of a left drag, where after its first move the drag holds the
# pointer on a connection of its own: the press still reaches the clock, which opens the panel
# at the pointer; the drag goes on after the right button comes up, with the clock held where it
# was first grabbed, and ends when the left one does; the next left press closes the panel and
# drags the clock again. The press comes while the clock cannot run, as on a busy machine, just
# after a move: the window system reports it relative to where the clock stood before that move.
#
# Usage: bash test_drag_right_press.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

right_press_during_a_drag() {
    export SDL_AUDIODRIVER=dummy
    e2e_start_program
    expect_clock_at_first_place

    # From 90, 50 inside the clock down and right by 100, 60; on by 10, 6 and the right press
    # there while the clock is stopped; then on by another 100, 60.
    xdotool mousemove $((x + 90)) $((y + 50)) mousedown 1
    move_in_steps $((x + 90)) $((y + 50)) 10 6
    expect_at "$clock" "the clock dragged" $((x + 100)) $((y + 60))
    kill -STOP "$pid"
    xdotool mousemove $((x + 200)) $((y + 116)) mousedown 3
    kill -CONT "$pid"
    panel=$(poll shown_window 100 110) || fail "no panel after a right press during the drag"
    expect_at "$panel" "the panel opened during the drag" $((x + 200)) $((y + 116))
    xdotool mouseup 3
    move_in_steps $((x + 200)) $((y + 116)) 10 6
    xdotool mouseup 1
    expect_at "$clock" "the clock dragged on after the right press" $((x + 210)) $((y + 126))

    drag_by $((x + 300)) $((y + 176)) -5 -3
    poll panel_gone >/dev/null || fail "the panel stayed open after the next left press"
    expect_at "$clock" "the clock dragged once more" $((x + 160)) $((y + 96))
}

# Ten steps of dx, dy pixels from x, y, with the buttons as they are.
move_in_steps() { # x, y, dx, dy
    local step
    for step in $(seq 10); do
        sleep 0.05
        xdotool mousemove $(($1 + $3 * step)) $(($2 + $4 * step))
    done
}

e2e_main right_press_during_a_drag "$@"
