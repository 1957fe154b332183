#!/usr/bin/env bash
# The command panel and dragging on the real program under Xvfb: a right-click on the clock
# opens the panel at the pointer, Lower right moves the clock into the corner, a left drag moves
# it by 100 pixels, End saves TN.sav and ends the program, and the next start puts the clock back
# where it was dragged.
#
# Usage: bash test_panel_and_drag.sh path/to/tessellon
# The screenshot of the open panel is kept as e2e_panel.png in $TESSELLON_BUILD_DIR (if set).
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

art=$source_root/art/command_panel

panel_moves_and_drag_is_kept() {
    export SDL_AUDIODRIVER=dummy
    # First run, in a folder without TN.sav: the clock starts at the top left corner (or where
    # the window manager puts a window asking for it).
    e2e_start_program
    expect_clock_at_first_place

    open_panel_at $((x + 100)) $((y + 30))
    # The panel shows its background and the six slots in their normal look, pixel for pixel.
    "$imagemagick/convert" "$art/background.bmp" \
        "$art/Left_Upper_0.bmp" -geometry +5+5 -composite \
        "$art/Left_Lower_0.bmp" -geometry +5+25 -composite \
        "$art/Right_Upper_0.bmp" -geometry +5+45 -composite \
        "$art/Right_Lower_0.bmp" -geometry +5+65 -composite \
        "$art/Com_Opt_0.bmp" -geometry +5+85 -composite \
        "$art/Com_End_0.bmp" -geometry +50+85 -composite \
        "$work/expected_panel.png"
    poll shows_image "$work/expected_panel.png" "$panel" 0 0 >/dev/null ||
        fail "the panel differs from its art in" \
            "$(pixels_differing "$work/expected_panel.png" "$panel" 0 0) pixels"
    screenshot "$shots/e2e_panel.png" "$panel"
    echo "ok: the panel shows its art"

    # The slot under the pointer lights up.
    xdotool mousemove $((x + 150)) $((y + 105))
    poll shows_image "$art/Right_Lower_1.bmp" "$panel" 5 65 >/dev/null ||
        fail "Lower right is not highlighted under the pointer"
    echo "ok: Lower right lights up under the pointer"

    lower_right_in_panel

    # Drag by the right edge of the frame, up and left by 100 pixels in steps.
    drag_by 1014 718 -10 -10
    expect_at "$clock" "the clock after the drag" 744 568

    open_panel_at 844 598
    end_program
    [[ $(saved_position) == "11160 8520 15360 11520" ]] ||
        fail "TN.sav holds the position $(saved_position)"
    echo "ok: TN.sav holds left 11160, top 8520 on a 15360 x 11520 twip screen"
    cp "$work/TN.sav" "$work/first_save"

    # Second run: the clock comes back where it was dragged.
    e2e_start_program
    clock=$(poll shown_window 180 100) || fail "the clock window did not appear again"
    expect_at "$clock" "the clock at the second start" 744 568
    open_panel_at 844 598
    end_program
    cmp -s "$work/first_save" "$work/TN.sav" ||
        fail "a second End with nothing changed wrote a different TN.sav"
    echo "ok: a second End wrote the same TN.sav"
}

e2e_main panel_moves_and_drag_is_kept "$@"
