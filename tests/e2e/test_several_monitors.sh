#!/usr/bin/env bash
# The clock on several monitors, made on one Xvfb screen with xrandr --setmonitor (a compositor
# makes its own two: mutter's virtual monitors, 1280 x 1024 with 1024 x 768 right of it).
#   Side by side, the 1280 x 1024 primary at 0, 0 and a 1024 x 768 monitor right of it: the clock
#   is dragged onto the second monitor and down past its bottom, where it stops; the corner
#   commands reach that monitor's corners and the panel stays inside it; End and a new start
#   bring it back there; the monitor unplugged under it brings it onto the primary; a start with
#   the second monitor gone places it as a start on the primary alone does.
#   The second monitor left of the primary (the primary not at 0, 0), and the two stacked: the
#   clock dragged onto the second monitor, into a corner, back there after End and a new start.
#   The second monitor at device-pixel ratio 2: the clock dragged onto it shows the 2x art, and
#   the 1x art again back on the primary; it is saved and comes back there, also on a monitor of
#   ratio 2 left of the primary. An announcement's box with the pointer on the second monitor
#   stands wholly on a monitor.
#
# Usage: bash test_several_monitors.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

clock_at_home_on_several_monitors() {
    export SDL_AUDIODRIVER=dummy
    side_by_side
    if compositor; then
        echo "not checked: $desktop makes its monitors itself; none can be unplugged or added"
    else
        second_monitor_unplugged
        left_of_the_primary
        stacked
        second_monitor_of_ratio_two
        ratio_two_left_of_the_primary
    fi
    announcement_with_the_pointer_on_the_second_monitor
}

# The 1280 x 1024 primary at 0, 0 and a 1024 x 768 monitor right of it.
side_by_side() {
    compositor || set_monitors A:1280x1024+0+0 B:1024x768+1280+0
    rm -f "$work/TN.sav"
    start_clock 0 0 "at the first start"
    drag_by 90 50 140 0
    expect_at "$clock" "the clock dragged onto the second monitor" 1400 0
    drag_by 1490 50 0 80
    expect_at "$clock" "the clock dragged down past the second monitor's bottom" 1400 668
    corner 1490 718 1490 658 50 15 1280 0 "Upper left on the second monitor"
    corner 1370 50 1370 50 50 35 1280 668 "Lower left on the second monitor"
    corner 1370 718 1370 658 50 55 2124 0 "Upper right on the second monitor"
    corner 2214 50 2204 50 50 75 2124 668 "Lower right on the second monitor"
    screenshot "$shots/e2e_several_monitors.png" "$clock"
    end_clock 2214 718
    expect_saved 31860 10020 34560 15360
    cp "$work/TN.sav" "$work/saved_on_second"
    start_clock 2124 668 "at a new start on the same monitors"
    end_clock 2214 718
}

# The clock stands on the second monitor when it is unplugged; then a start without it.
second_monitor_unplugged() {
    start_clock 2124 668 "at a start on the same monitors again"
    xrandr --delmonitor B
    # From the lower right of the gone 1024 x 768 monitor, scaled onto the 1280 x 1024 one.
    expect_at "$clock" "the clock after its monitor was unplugged" 1055 891
    end_clock 1145 941
    expect_saved 15825 13365 19200 15360

    cp "$work/saved_on_second" "$work/TN.sav"
    start_clock 1100 668 "at a start with the second monitor gone"
    end_clock 1190 718
}

# The primary, 1280 x 1024, right of a 1024 x 768 monitor: it does not begin at 0, 0.
left_of_the_primary() {
    set_monitors P:1280x1024+1024+0 L:1024x768+0+0
    rm -f "$work/TN.sav"
    start_clock 1024 0 "at the first start, on the primary's top left corner"
    drag_by 1114 50 -30 0
    expect_at "$clock" "the clock dragged onto the left monitor" 724 0
    drag_by 814 50 0 80
    expect_at "$clock" "the clock dragged down past the left monitor's bottom" 724 668
    corner 814 718 814 658 50 35 0 668 "Lower left on the left monitor"
    end_clock 90 718
    expect_saved 1 10020 34560 15360
    start_clock 0 668 "at a new start, on the left monitor"
    end_clock 90 718
}

# The 1024 x 768 monitor below the 1280 x 1024 primary, their left edges level.
stacked() {
    set_monitors A:1280x1024+0+0 B:1024x768+0+1024
    rm -f "$work/TN.sav"
    start_clock 0 0 "at the first start"
    drag_by 90 50 0 130
    expect_at "$clock" "the clock dragged onto the monitor below" 0 1300
    drag_by 90 1350 110 0
    expect_at "$clock" "the clock dragged past the lower monitor's right edge" 844 1300
    corner 934 1350 924 1350 50 75 844 1692 "Lower right on the lower monitor"
    end_clock 934 1742
    expect_saved 12660 25380 19200 26880
    start_clock 844 1692 "at a new start, on the lower monitor"
    end_clock 934 1742
}

# Beside the primary a monitor of ratio 2, whose 2048 x 1536 device pixels are 1024 x 768 of
# the program's: the colon shows in the drawing of the monitor the clock stands on.
second_monitor_of_ratio_two() {
    set_monitors A:1280x1024+0+0 B:2048x1536+1280+0
    rm -f "$work/TN.sav"
    start_clock 0 0 "at the first start" "QT_SCREEN_SCALE_FACTORS=A=1;B=2"
    poll shows_image "$source_root/art/clock_window/Time_Break.bmp" "$clock" 66 8 >/dev/null ||
        fail "the colon is not the 1x drawing on the primary"
    drag_by 90 50 140 0
    clock=$(poll shown_window 360 200) || fail "the clock is not 360 x 200 on the 2x monitor"
    expect_at "$clock" "the clock dragged onto the 2x monitor" 1310 0
    poll shows_image "$source_root/art/clock_window/Time_Break@2x.bmp" "$clock" 132 16 >/dev/null ||
        fail "the colon is not the 2x drawing on the 2x monitor"
    echo "ok: on the 2x monitor the clock shows the 2x drawing"
    screenshot "$shots/e2e_several_monitors_2x.png" "$clock"
    # SIGTERM runs End's steps: the place is saved in the program's pixels, not the device's.
    e2e_signal_program TERM $((SECONDS + 10))
    expect_saved 19425 0 34560 15360
    e2e_start_program_at '2026-01-01 09:30:00' "QT_SCREEN_SCALE_FACTORS=A=1;B=2"
    clock=$(poll shown_window 360 200) || fail "the clock did not come back on the 2x monitor"
    expect_at "$clock" "the clock at a new start on the 2x monitor" 1310 0
    drag_by 1400 50 -100 0
    clock=$(poll shown_window 180 100) || fail "the clock is not 180 x 100 back on the primary"
    poll shows_image "$source_root/art/clock_window/Time_Break.bmp" "$clock" 66 8 >/dev/null ||
        fail "the colon is not the 1x drawing back on the primary"
    echo "ok: back on the primary the clock shows the 1x drawing"
    e2e_stop_program
}

# A monitor of ratio 2 left of the primary: its 2048 device pixels are 1024 of the program's, so
# Qt's desktop has a gap between the two monitors, 1024 to 2048, that no monitor shows; the
# clock crosses it.
ratio_two_left_of_the_primary() {
    set_monitors P:1280x1024+2048+0 L:2048x1536+0+0
    rm -f "$work/TN.sav"
    start_clock 2048 0 "at the first start" "QT_SCREEN_SCALE_FACTORS=P=1;L=2"
    drag_by 2138 50 -60 0
    clock=$(poll shown_window 360 200) || fail "the clock is not 360 x 200 on the 2x monitor"
    expect_at "$clock" "the clock dragged onto the 2x monitor left of the primary" 1358 0
    e2e_signal_program TERM $((SECONDS + 10))
    expect_saved 10185 0 49920 15360
    e2e_start_program_at '2026-01-01 09:30:00' "QT_SCREEN_SCALE_FACTORS=P=1;L=2"
    clock=$(poll shown_window 360 200) || fail "the clock did not come back on the 2x monitor"
    expect_at "$clock" "the clock at a new start on the 2x monitor" 1358 0
    e2e_stop_program
}

# A parentless box goes where Qt puts it: on the monitor under the pointer.
announcement_with_the_pointer_on_the_second_monitor() {
    compositor || set_monitors A:1280x1024+0+0 B:1024x768+1280+0
    write_alarm_settings "$work/TN.sav" ""
    xdotool mousemove 1800 300
    e2e_start_program_at '2026-01-01 07:29:58'
    box=$(poll_until $((SECONDS + 20)) message_box) || fail "no message box by 7:30"
    read -r x y width height <<<"$(geometry "$box")"
    inside() { # left top right bottom of a monitor
        ((x >= $1 && y >= $2 && x + width <= $3 && y + height <= $4))
    }
    inside 0 0 1280 1024 || inside 1280 0 2304 768 ||
        fail "the box stands at $x, $y ($width x $height), not wholly on one monitor"
    echo "ok: the box stands wholly on a monitor, at $x, $y ($width x $height)"
}

expect_saved() { # left top width height (twips)
    [[ $(saved_position) == "$*" ]] || fail "TN.sav holds the position $(saved_position), expected $*"
    echo "ok: TN.sav holds $*"
}

compositor() { [[ $desktop == mutter || $desktop == kwin || $desktop == sway ]]; }

# The monitors, each NAME:WIDTHxHEIGHT+X+Y, the first the primary on the screen's one output;
# the monitors there were go first.
set_monitors() {
    local name monitor geometry output=screen
    for name in $(xrandr --listmonitors | awk 'NR > 1 { print $2 }' | tr -d '+*'); do
        [[ $name == screen ]] || xrandr --delmonitor "$name"
    done
    for monitor in "$@"; do
        name=${monitor%%:*}
        geometry=${monitor#*:}
        local width=${geometry%%x*} rest=${geometry#*x}
        local height=${rest%%+*} at=${rest#*+}
        xrandr --setmonitor "$name" \
            "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+$at" "$output" \
            >/dev/null
        output=none
    done
    echo "ok: monitors $*"
}

# Right-click on the clock at x, y; the panel opens at panel_x, panel_y; then the command at
# a point inside it, and the clock goes to x', y'.
corner() { # x y panel_x panel_y in_x in_y clock_x clock_y what
    panel_command "$1" "$2"
    expect_at "$panel" "the panel" "$3" "$4"
    click_in_panel "$5" "$6"
    poll panel_gone >/dev/null || fail "the panel stayed open after $9"
    expect_at "$clock" "the clock after $9" "$7" "$8"
}

start_clock() { # x y when, then VAR=value settings for the program
    e2e_start_program_at '2026-01-01 09:30:00' "${@:4}"
    expect_clock_at "$1" "$2" "$3"
}

end_clock() { # x y of a point on the clock
    panel_command "$1" "$2"
    end_program
}

# The X screen holds every layout (3328 pixels wide with a monitor of ratio 2); mutter makes two
# monitors of its own, side by side.
choose_the_screen() {
    case $desktop in
    none | openbox) ;;
    mutter) desktop_monitors="1280x1024 1024x768" ;;
    *)
        echo "skipped: the several-monitor scenario runs bare, under openbox and under mutter"
        exit 77
        ;;
    esac
    desktop_screen=3328x1792x24
    e2e_require xrandr
}

e2e_main --before choose_the_screen clock_at_home_on_several_monitors "$@"
