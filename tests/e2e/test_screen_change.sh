#!/usr/bin/env bash
# The screen shrinks while the program runs (xrandr, as undocking a laptop does): the clock at
# Lower right of 1024 x 768 comes back into the lower right corner of 800 x 600, as a start there
# would place it; a clock wholly inside the screen stays where it is when the screen shrinks
# again to 640 x 480; dragged to 400, 300 and the screen shrunk to 480 x 360, the clock goes where
# its place scales to (the program knows where the drag left it), and End saves that screen
# size.
#
# Usage: bash test_screen_change.sh path/to/tessellon
# A compositor's XWayland takes its screen from the compositor: there the script is skipped
# (status 77).
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

clock_follows_a_shrinking_screen() {
    export SDL_AUDIODRIVER=dummy
    e2e_start_program
    expect_clock_at_first_place
    open_panel_at $((x + 100)) $((y + 30))
    lower_right_in_panel

    resize_screen 800 600
    expect_at "$clock" "the clock after the screen shrank" 620 500

    # A right-click on the clock: the panel opens flush with the bottom.
    panel_command 700 530
    expect_at "$panel" "the panel" 700 490
    click_in_panel 50 15 # Upper left
    poll panel_gone >/dev/null || fail "the panel stayed open after Upper left"
    expect_at "$clock" "the clock at Upper left" 0 0

    resize_screen 640 480
    # The panel opens after the program has seen the change.
    open_panel_at 100 30
    local position screen="9600 7200"
    if [[ $desktop == i3 ]]; then
        # i3 moves its floating windows itself when an output changes, after the program has
        # seen the change (to -18, -10 here).
        echo "not checked: i3 moves floating windows on an output change by itself"
        position=$(geometry "$clock" | awk '{ print ($1 > 0 ? $1 * 15 : 1), $2 * 15 }')
    else
        [[ $(at_position "$clock" 0 0) == yes ]] ||
            fail "the clock wholly inside moved to $(geometry "$clock") when the screen shrank"
        echo "ok: the clock wholly inside stayed at 0, 0"
        click_in_panel 50 15 # Upper left, closing the panel
        poll panel_gone >/dev/null || fail "the panel stayed open after Upper left"

        drag_by 90 50 40 30
        expect_at "$clock" "the clock after the drag" 400 300
        resize_screen 480 360
        # 400, 300 of 640 x 480 scales to 300, 225 of 480 x 360. A program that had not heard
        # where the drag left the clock would keep it at 400, 300, half outside.
        expect_at "$clock" "the dragged clock after the screen shrank" 300 225
        open_panel_at 310 235
        position="4500 3375" screen="7200 5400"
    fi
    end_program
    [[ $(saved_position) == "$position $screen" ]] ||
        fail "TN.sav holds the position $(saved_position)"
    echo "ok: TN.sav holds $position on a ${screen/ / x } twip screen"
}

# The screen's one output set to a mode of the given size, and the screen to that size.
resize_screen() { # width height
    local mode=$1x$2
    # A mode line's timings; Xvfb shows whatever it is given.
    xrandr --newmode "$mode" 40 "$1" $(($1 + 40)) $(($1 + 168)) $(($1 + 256)) \
        "$2" $(($2 + 1)) $(($2 + 5)) $(($2 + 28))
    xrandr --addmode screen "$mode"
    xrandr --fb "$mode" --output screen --mode "$mode"
    echo "ok: the screen is $1 x $2"
}

skip_where_the_compositor_owns_the_screen() {
    if [[ $desktop == mutter || $desktop == kwin ]]; then
        echo "skipped: $desktop's XWayland takes its screen size from $desktop"
        exit 77
    fi
    e2e_require xrandr
}

e2e_main --before skip_where_the_compositor_owns_the_screen clock_follows_a_shrinking_screen "$@"
