#!/usr/bin/env bash
# The real program operated through the accessibility bus alone, as a screen reader does
# (screen_reader_client.py, python3-pyatspi), once in each language: English (en_US.UTF-8),
# the original texts under ja_JP.UTF-8 and under the C locale. The Menu key opens the panel
# with Upper left focused; Press on Lower right puts the clock at 844, 668; Press on Options
# opens the dialog, whose every control has its role, name and description in that language;
# Toggle switches timer 1 and its message box on, the text interface types 7:30, Press on OK
# commits and saves; at 7:30 the box reads "Timer(1): 7:30" (English) or "Timer(1): 7時30分";
# Press on End ends the program.
#
# Usage: bash test_screen_reader.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

client=$(dirname "$0")/screen_reader_client.py
start_moment='2026-03-09 07:29:25'

# One run of the program in the locale $1, whose texts are $2 (english or original) and whose
# alarm box reads $3.
screen_reader_scenario() {
    local locale=$1 language=$2 alarm_box=$3
    echo "---- LANG=$locale: the $language texts"
    rm -f "$work/TN.sav"
    e2e_start_program_at "$start_moment" LANG="$locale" LC_ALL= LC_MESSAGES= \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    reader wait-clock

    clock=$(poll_until $((SECONDS + 15)) shown_window 180 100) ||
        fail "the clock window did not appear"
    menu_on_clock
    reader focused "Upper left"
    reader panel
    reader press "Lower right"
    expect_clock_at 844 668 "after Press on Lower right"

    menu_on_clock
    reader press "Options"
    reader options "$language"
    poll_until $((SECONDS + 10)) dialog_gone >/dev/null || fail "the dialog stayed open after OK"
    settings_bytes 12660 10020 15360 11520 1 1 7 30 >"$work/expected.sav"
    poll_until $((SECONDS + 5)) cmp -s "$work/TN.sav" "$work/expected.sav" ||
        expect_bytes "$work/TN.sav" "$work/expected.sav" "TN.sav after OK"
    echo "ok: TN.sav holds timer 1 on at 7:30 with its box"

    reader box "$alarm_box"
    poll_until $((SECONDS + 10)) box_gone >/dev/null || fail "the box stayed after Press on OK"
    menu_on_clock
    reader press "End"
    e2e_wait_for_exit $((SECONDS + 10)) || fail "the program still runs after Press on End"
    ((exit_status == 0)) || fail "the program ended with status $exit_status after End"
    echo "ok: Press on End ended the program"
}

# The Menu key on the focused clock opens the panel.
menu_on_clock() {
    xdotool windowfocus --sync "$clock"
    poll_until $((SECONDS + 10)) has_focus "$clock" >/dev/null ||
        fail "the clock did not take the keyboard focus"
    xdotool key --clearmodifiers Menu
    poll_until $((SECONDS + 10)) shown_window 100 110 >/dev/null || fail "no panel after Menu"
}

reader() { /usr/bin/python3 "$client" "$@" || fail "the screen reader's check '$*' failed"; }

# The scenario: the three languages one after another, with the accessibility bus running on
# the script's own session bus.
screen_reader_in_three_languages() {
    export SDL_AUDIODRIVER=dummy
    /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$work/output" 2>&1 &
    bus_launcher=$!
    trap 'e2e_stop_program; kill "$bus_launcher" 2>/dev/null || true' EXIT
    screen_reader_scenario en_US.UTF-8 english 'Timer(1): 7:30'
    screen_reader_scenario ja_JP.UTF-8 original 'Timer(1): 7時30分'
    screen_reader_scenario C original 'Timer(1): 7時30分'
}

require_screen_reader() {
    e2e_require dbus-run-session /usr/libexec/at-spi-bus-launcher
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
        echo "FAIL: python3-pyatspi is missing (./test.sh installs it)" >&2
        exit 1
    }
}

# A session bus of the script's own, so that no other bus sees the program or its client.
[[ -n ${TESSELLON_OWN_BUS:-} ]] || TESSELLON_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
e2e_main --before require_screen_reader screen_reader_in_three_languages "$@"
