#!/usr/bin/env bash
# An alarm set through the options dialog, on the real program under Xvfb. Started with no
# TN.sav at 7:29:30 (libfaketime), a right-click on the clock opens the panel and Opt the dialog;
# there timer 1 is switched on, 7 and the coming minute are typed into its hour and minute
# fields, its message box is ticked and OK pressed. At that minute the box "Timer(1): 7時30分"
# titled Tessellon opens; Return closes it, End ends the program, and TN.sav holds the settings.
#
# Usage: bash test_options_alarm.sh path/to/tessellon
# The filled-in dialog and the open box are kept as e2e_options_dialog.png and
# e2e_options_alarm.png in $TESSELLON_BUILD_DIR (if set).
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_moment='2026-03-09 07:29:30'
art=$source_root/art/options_dialog

alarm_set_in_the_options_dialog() {
    export SDL_AUDIODRIVER=dummy
    e2e_start_program_at "$start_moment"
    local deadline=$((SECONDS + 15))

    clock=$(poll_until "$deadline" shown_window 180 100) || fail "the clock window did not appear"
    read -r clock_x clock_y <<<"$(first_start_position 180 100)"
    poll_until "$deadline" at_position "$clock" "$clock_x" "$clock_y" >/dev/null ||
        fail "without TN.sav the clock is at $(geometry "$clock"), not $clock_x, $clock_y"
    echo "ok: the clock is shown at $clock_x, $clock_y"

    # The clock: the program's window class, listed in task bars.
    [[ $(xprop -id "$clock" WM_CLASS) == 'WM_CLASS(STRING) = "tessellon", "Tessellon"' ]] ||
        fail "the clock's $(xprop -id "$clock" WM_CLASS)"
    xprop -id "$clock" _NET_WM_STATE | grep -q SKIP_TASKBAR && fail "the clock skips task bars"
    open_panel_at $((clock_x + 90)) $((clock_y + 50))
    # The panel: a utility window, which tiling managers float, kept out of task bars.
    xprop -id "$panel" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_UTILITY' ||
        fail "the panel's $(xprop -id "$panel" _NET_WM_WINDOW_TYPE)"
    xprop -id "$panel" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
        fail "the panel is in task bars: $(xprop -id "$panel" _NET_WM_STATE)"
    echo "ok: the clock is in task bars with class Tessellon; the panel is a utility window" \
        "out of them"
    click_in_panel 27 95 # Opt, 5..50 x 85..105
    dialog=$(poll dialog_window) || fail "no window titled \"Option (Tessellon)\" after Opt"
    poll panel_gone >/dev/null || fail "the panel stayed open after Opt"
    read -r dialog_x dialog_y dialog_width dialog_height <<<"$(geometry "$dialog")"
    echo "ok: Opt hid the panel and opened the dialog at $dialog_x, $dialog_y," \
        "$dialog_width x $dialog_height pixels"
    dialog_is_a_fixed_centred_dialog_of_the_clock

    # The client area is 3750 + 4 Hc twips high, Hc being the height the combo boxes get.
    ((dialog_height * 15 > 3750 && (dialog_height * 15 - 3750) % 4 == 0)) ||
        fail "a dialog $dialog_height pixels high does not fit 3750 + 4 Hc twips"
    local combo_height=$(((dialog_height * 15 - 3750) / 4)) unit=150
    local time_field_width=$((unit * 32 / 10))
    local field_centre_y hour_centre_x minute_centre_x ok_x ok_y
    field_centre_y=$(pixels $((576 + combo_height / 2)))
    hour_centre_x=$(pixels $((525 + time_field_width / 2)))
    minute_centre_x=$(pixels $((1557 + time_field_width / 2)))
    ok_x=$(pixels 4431)
    ok_y=$(pixels $((3225 + 4 * combo_height)))
    echo "ok: the combo boxes are $combo_height twips high; OK is at $ok_x, $ok_y"

    # Built from an empty record: timer 1 off, no message box. Once drawn, the dialog is ready.
    expect_sprite Chk_Dw 10 10 "Chk1_On of a new dialog"
    expect_sprite Chk_Up 150 10 "Chk1_Off of a new dialog"
    expect_sprite Tmr1_Los 496 10 "the Timer(1) heading of a new dialog"
    expect_sprite Opt_Dw 300 10 "Opt1_Base of a new dialog"
    echo "ok: the dialog shows timer 1 off without a message box"

    click_in_dialog 16 16 # Chk1_On, 12 x 12 at 10, 10
    expect_sprite Chk_Up 10 10 "Chk1_On after a click on it"
    expect_sprite Chk_Dw 150 10 "Chk1_Off after a click on Chk1_On"
    expect_sprite Tmr1_For 496 10 "the Timer(1) heading after a click on Chk1_On"
    echo "ok: timer 1 switched on"

    # The coming minute, with time to spare for the typing and OK; normally 7:30.
    local alarm alarm_hour alarm_minute
    alarm=$((($(faked_now) + 10) / 60 * 60 + 60))
    alarm_hour=$(date -u -d "@$alarm" +%-H)
    alarm_minute=$(date -u -d "@$alarm" +%-M)
    type_into_field "$hour_centre_x" "$field_centre_y" "$alarm_hour"
    type_into_field "$minute_centre_x" "$field_centre_y" "$alarm_minute"
    echo "ok: typed $alarm_hour and $alarm_minute at faked $(clock_text "$(faked_now)")"

    click_in_dialog 306 16 # Opt1_Base, 12 x 12 at 300, 10
    expect_sprite Opt_Up 300 10 "Opt1_Base after a click on it"
    echo "ok: the message box of timer 1 ticked"
    cp "$work/screen.png" "$shots/e2e_options_dialog.png"
    echo "ok: screenshot of the filled-in dialog in $shots/e2e_options_dialog.png"

    click_in_dialog $((ok_x + 37)) $((ok_y + 12)) # OK, 75 x 25
    if ! poll dialog_gone >/dev/null; then
        [[ -n $(message_box) ]] && fail "OK showed a message box: it refused a time field"
        fail "the dialog stayed open after OK"
    fi
    local committed shown_at
    committed=$(faked_now)
    ((committed < alarm)) || fail "OK was pressed at faked $(clock_text "$committed")," \
        "too late for the alarm at $(clock_text "$alarm"): the machine is too slow for this test"
    echo "ok: OK closed the dialog by faked $(clock_text "$committed")"

    box=$(poll_until $((SECONDS + alarm - committed + 15)) message_box) ||
        fail "no message box titled Tessellon by $(clock_text "$alarm")" \
            "(shown windows: $(shown_windows | xargs))"
    shown_at=$(faked_now)
    ((shown_at >= alarm)) ||
        fail "the box opened at faked $(clock_text "$shown_at"), before $(clock_text "$alarm")"
    read -r _ _ box_width box_height <<<"$(geometry "$box")"
    echo "ok: a message box titled Tessellon opened by faked $(clock_text "$shown_at")," \
        "$box_width x $box_height pixels"
    screenshot "$shots/e2e_options_alarm.png" "$box" || fail "no screenshot"
    echo "ok: screenshot of the open box in $shots/e2e_options_alarm.png"

    # The clock goes on without the box.
    close_box "$box"
    [[ $(shown_window 180 100) == "$clock" ]] || fail "the clock window is gone after the box"
    echo "ok: the box closed and the clock still runs"

    open_panel_at $((clock_x + 90)) $((clock_y + 50))
    end_program

    # Where the clock stands (a left edge of 0 stored as 1) on a 15360 x 11520 twip screen;
    # timer 1 on with a message box at the alarm's hour and minute, everything else off or 0;
    # four empty file names.
    [[ -f $work/TN.sav ]] || fail "End wrote no TN.sav"
    settings_bytes $((clock_x > 0 ? clock_x * 15 : 1)) $((clock_y * 15)) 15360 11520 1 1 \
        "$alarm_hour" "$alarm_minute" >"$work/expected.sav"
    expect_bytes "$work/TN.sav" "$work/expected.sav" \
        "TN.sav holds $(stat -c %s "$work/TN.sav") bytes"
    read -r on message <<<"$(od -An -t u1 -j 16 -N 5 "$work/TN.sav" | awk '{ print $1, $5 }')"
    read -r hour minute <<<"$(od -An -t d2 -j 24 -N 8 "$work/TN.sav" | awk '{ print $1, $4 }')"
    echo "ok: TN.sav is 44 bytes with Tmr_On(1) = $on, Msg_On(1) = $message," \
        "Tmr_Hour(1) = $hour, Tmr_Minute(1) = $minute"
}

# A dialog of the clock's, of a fixed size that no one can maximise, centred by its first open
# and holding the keyboard focus.
dialog_is_a_fixed_centred_dialog_of_the_clock() {
    xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q "# $(printf '0x%x' "$clock")\$" ||
        fail "the dialog is not transient for the clock: $(xprop -id "$dialog" WM_TRANSIENT_FOR)"
    xprop -id "$dialog" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG' ||
        fail "the dialog's $(xprop -id "$dialog" _NET_WM_WINDOW_TYPE)"
    local size_hints bound
    size_hints=$(xprop -id "$dialog" WM_NORMAL_HINTS)
    for bound in minimum maximum; do
        [[ $size_hints == *"$bound size: $dialog_width by $dialog_height"* ]] ||
            fail "the dialog's size hints have no $bound of its size: $size_hints"
    done
    # Window managers that publish what a window allows.
    xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE &&
        fail "the dialog can be maximised: $(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)"
    echo "ok: the dialog is transient for the clock, fixed in size and not to be maximised"
    # The first open of a run centres it, its frame unknown yet: the frame's corner stands
    # where the client's would if it had none.
    local frame_left frame_top centre_x centre_y
    read -r frame_left _ frame_top _ <<<"$(frame_extents "$dialog")"
    centre_x=$(pixels $(((15360 - dialog_width * 15) / 2)))
    centre_y=$(pixels $(((11520 - dialog_height * 15) / 2)))
    [[ $((dialog_x - frame_left)),$((dialog_y - frame_top)) == "$centre_x,$centre_y" ]] ||
        fail "the dialog's frame is at $((dialog_x - frame_left)), $((dialog_y - frame_top))," \
            "not centred at $centre_x, $centre_y"
    # Opened and activated: the keys typed below go to it.
    poll has_focus "$dialog" >/dev/null ||
        fail "the dialog did not take the keyboard focus (it is on $(xdotool getwindowfocus))"
    echo "ok: the dialog is centred and has the keyboard focus"
}

# Dialog positions are laid out in twips, 15 to the pixel at 96 dpi; a widget goes to the
# nearest pixel.
pixels() { echo $((($1 + 7) / 15)); }

# Waits for the dialog to show a sprite at a client position in pixels.
expect_sprite() { # sprite, x, y, what
    poll shows_image "$art/$1.bmp" "$dialog" "$2" "$3" >/dev/null ||
        fail "$4 does not show $1 ($(pixels_differing "$art/$1.bmp" "$dialog" "$2" "$3")" \
            "pixels differ)"
}

click_in_dialog() { xdotool mousemove $((dialog_x + $1)) $((dialog_y + $2)) click 1; }

# Replaces the text of the field whose centre is at x, y.
type_into_field() {
    click_in_dialog "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 "$3"
}

e2e_main alarm_set_in_the_options_dialog "$@"
