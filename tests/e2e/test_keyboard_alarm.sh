#!/usr/bin/env bash
# An alarm set by keyboard alone on the real program: with the clock focused, the Menu key
# opens the panel with Upper left highlighted, Down four times and Enter run Opt, the coming
# minute is typed over the selected texts of timer 1's hour and minute fields, Tab goes on to
# the switch Chk1_On and Space switches timer 1 on, two more Tabs and Space tick its message
# box, and Enter is OK. At that minute the box
# "Timer(1): ..." titled Tessellon opens.
#
# Usage: bash test_keyboard_alarm.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_moment='2026-03-09 07:29:30'

alarm_set_by_keyboard_alone() {
    export SDL_AUDIODRIVER=dummy
    e2e_start_program_at "$start_moment"

    clock=$(poll_until $((SECONDS + 15)) shown_window 180 100) ||
        fail "the clock window did not appear"
    xdotool windowfocus --sync "$clock"
    poll has_focus "$clock" >/dev/null || fail "the clock did not take the keyboard focus"
    keys Menu
    panel=$(poll shown_window 100 110) || fail "no panel after Menu"
    poll has_focus "$panel" >/dev/null || fail "the panel did not take the keyboard focus"
    echo "ok: Menu on the clock opened the panel"

    keys Down Down Down Down Return # from Upper left to Opt
    dialog=$(poll dialog_window) || fail "no options dialog after Opt"
    poll has_focus "$dialog" >/dev/null || fail "the dialog did not take the keyboard focus"
    echo "ok: Down four times and Enter opened the options dialog"

    # The coming minute, with time to spare for the typing; normally 7:30.
    local alarm=$((($(faked_now) + 10) / 60 * 60 + 60))
    # The hour field has the focus with its text selected, as the minute field has when Tab
    # reaches it: the typed digits replace them. Nine more Tabs go on to Chk1_On.
    xdotool type --delay 50 "$(date -u -d "@$alarm" +%-H)"
    keys Tab
    xdotool type --delay 50 "$(date -u -d "@$alarm" +%-M)"
    keys Tab Tab Tab Tab Tab Tab Tab Tab Tab space Tab Tab space
    keys Return
    poll dialog_gone >/dev/null || {
        [[ -n $(message_box) ]] && fail "OK showed a message box: it refused a time field"
        fail "the dialog stayed open after Enter"
    }
    local committed
    committed=$(faked_now)
    ((committed < alarm)) || fail "Enter came at faked $(clock_text "$committed")," \
        "too late for the alarm at $(clock_text "$alarm"): the machine is too slow for this test"
    echo "ok: the fields typed, timer 1 and its message box switched on, Enter closed the" \
        "dialog by faked $(clock_text "$committed")"

    poll_until $((SECONDS + alarm - committed + 15)) message_box >/dev/null ||
        fail "no message box titled Tessellon by $(clock_text "$alarm")" \
            "(shown windows: $(shown_windows | xargs))"
    echo "ok: the alarm announced itself at faked $(clock_text "$(faked_now)")"
}

keys() { xdotool key --clearmodifiers --delay 50 "$@"; }

e2e_main alarm_set_by_keyboard_alone "$@"
