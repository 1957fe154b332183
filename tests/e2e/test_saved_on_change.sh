#!/usr/bin/env bash
# Nothing lost, on the real program under Xvfb: every change reaches TN.sav at once, and the
# session's end saves as End does. Timer 1 switched on with OK survives a SIGKILL; so does a
# drag; after Lower right a SIGTERM ends the program with status 0 and TN.sav byte for byte as
# End writes it; a clock put at Lower left and ended comes back at the left edge; a SIGTERM while
# an alarm's box is open still saves and ends; and a start with nothing changed writes nothing.
#
# Usage: bash test_saved_on_change.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

art=$source_root/art/options_dialog

every_change_is_saved_at_once() {
    export SDL_AUDIODRIVER=dummy
    sav=$work/TN.sav

    # -- OK in the options dialog, then SIGKILL: the timer is in TN.sav.
    e2e_start_program
    expect_clock_at 0 0 "at the first start"
    # The load, before the clock is shown, leaves an empty TN.sav.
    [[ -e $sav ]] || fail "no TN.sav after the start"
    local inode
    inode=$(stat -c %i "$sav")
    open_panel_at 90 50
    click_in_panel 27 95 # Opt
    dialog=$(poll dialog_window) || fail "no options dialog after Opt"
    read -r dialog_x dialog_y _ dialog_height <<<"$(geometry "$dialog")"
    # The slots stand in twips, 15 to the pixel; OK (75 x 25 pixels) at 4431, 3225 + 4 Hc twips,
    # Hc the combo boxes' height, which the dialog's 3750 + 4 Hc twips height gives.
    local combo_height=$(((dialog_height * 15 - 3750) / 4))
    local ok_x=$((dialog_x + (4431 + 7) / 15 + 37))
    local ok_y=$((dialog_y + (3225 + 4 * combo_height + 7) / 15 + 12))
    poll shows_image "$art/Chk_Dw.bmp" "$dialog" 10 10 >/dev/null ||
        fail "the dialog was never drawn"
    [[ $(stat -c %i "$sav") == "$inode" ]] || fail "TN.sav was written with nothing changed"
    echo "ok: nothing written by a start, a panel and an open dialog"
    xdotool mousemove $((dialog_x + 16)) $((dialog_y + 16)) click 1 # Chk1_On
    xdotool mousemove "$ok_x" "$ok_y" click 1
    poll dialog_gone >/dev/null || fail "the dialog stayed open after OK"
    poll timer1_on >/dev/null || fail "TN.sav does not hold timer 1 on after OK"
    e2e_signal_program KILL $((SECONDS + 10))
    settings_bytes 1 0 15360 11520 1 0 0 0 >"$work/expected"
    expect_bytes "$sav" "$work/expected" "after OK and SIGKILL TN.sav holds"
    echo "ok: timer 1, switched on with OK, is in TN.sav after a SIGKILL"

    # -- A drag, then SIGKILL: the place is in TN.sav.
    e2e_start_program
    expect_clock_at 0 0 "after the SIGKILL"
    drag_by 20 20 10 6
    expect_clock_at 100 60 "after the drag"
    poll saved_position_is "1500 900 15360 11520" >/dev/null ||
        fail "TN.sav holds the position $(saved_position) after the drag"
    e2e_signal_program KILL $((SECONDS + 10))
    poll timer1_on >/dev/null || fail "the drag's save lost timer 1"
    echo "ok: the dragged place and timer 1 are in TN.sav after a SIGKILL"

    # -- Lower right, then SIGTERM: status 0, TN.sav as End writes it.
    e2e_start_program
    expect_clock_at 100 60 "after the drag and SIGKILL"
    panel_command 150 100 50 75 # Lower right
    expect_clock_at 844 668 "after Lower right"
    e2e_signal_program TERM $((SECONDS + 10))
    ((exit_status == 0)) || fail "the program ended with status $exit_status after SIGTERM"
    settings_bytes 12660 10020 15360 11520 1 0 0 0 >"$work/expected"
    expect_bytes "$sav" "$work/expected" "after Lower right and SIGTERM TN.sav holds"
    echo "ok: SIGTERM ended the program with status 0; TN.sav holds 12660, 10020 on 15360 x 11520"

    # -- Lower left, End, start: back at the left edge.
    e2e_start_program
    expect_clock_at 844 668 "after SIGTERM"
    panel_command 900 700 50 35 # Lower left
    expect_clock_at 0 668 "after Lower left"
    panel_command 50 700 # the panel alone, for End
    end_program
    settings_bytes 1 10020 15360 11520 1 0 0 0 >"$work/expected"
    expect_bytes "$sav" "$work/expected" "after Lower left and End TN.sav holds"
    e2e_start_program
    expect_clock_at 0 668 "at the start after Lower left and End"

    # -- SIGTERM while an alarm's box is open: saved, status 0.
    e2e_signal_program KILL $((SECONDS + 10))
    settings_bytes 1500 3000 15360 11520 1 1 7 30 >"$sav"
    cp "$sav" "$work/expected"
    e2e_start_program_at '2026-03-09 07:29:58'
    expect_clock_at 100 200 "with timer 1 at 7:30 and its box"
    poll message_box >/dev/null || fail "no alarm box by 7:30"
    rm "$sav" # whatever is there after the signal, the signal wrote
    e2e_signal_program TERM $((SECONDS + 10))
    ((exit_status == 0)) || fail "the program ended with status $exit_status, its box open"
    expect_bytes "$sav" "$work/expected" "after SIGTERM with the box open TN.sav holds"
    echo "ok: SIGTERM with the alarm's box open saved TN.sav and ended with status 0"
}

saved_position_is() { [[ $(saved_position) == "$1" ]] && echo yes; }
timer1_on() { [[ $(od -An -t u1 -j 16 -N 1 "$sav" 2>/dev/null | xargs) == 1 ]] && echo yes; }

e2e_main every_change_is_saved_at_once "$@"
