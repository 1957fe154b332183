# shellcheck shell=bash
# shellcheck disable=SC2154 # $work, $pid and $exit_status are the runner's (lib.sh)
# The X side of the end-to-end scripts (sourced by lib.sh): the program's windows as xdotool,
# xwininfo and xprop see them, the pointer and keys on them, and their pictures taken with
# ImageMagick's own tools.

imagemagick=/usr/bin # ImageMagick's own import, convert and compare, not a stand-in on the PATH

# ---- windows ------------------------------------------------------------------------------------

# Where a window's client area stands on the screen, frame or not (xdotool's geometry counts a
# frame's offset twice).
geometry() { # window id -> "x y width height"
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { if (h != "") print x, y, w, h }'
}

# The frame a window manager put around a window: "left right top bottom" (0 0 0 0 without).
frame_extents() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)
    if [[ $extents =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]]; then
        echo "${BASH_REMATCH[@]:1}"
    else
        echo 0 0 0 0
    fi
}

# The ids of the windows an xdotool search finds. A window that goes while xdotool looks at it (a
# box closing) ends the whole search with an X error and no ids: that search runs again.
search_windows() {
    local out
    for _ in {1..10}; do
        out=$(xdotool search "$@" 2>&1) || true
        [[ $out == *'X Error'* ]] || break
    done
    grep -E '^[0-9]+$' <<<"$out" || true
}

# The shown windows titled Tessellon, one "id x y width height" a line.
shown_windows() {
    local id
    for id in $(search_windows --onlyvisible --name '^Tessellon$'); do
        echo "$id $(geometry "$id")"
    done
}

# The shown Tessellon window of the given size in pixels: the clock is 180 x 100, the panel
# 100 x 110.
shown_window() { shown_windows | awk -v w="$1" -v h="$2" '$4 == w && $5 == h { print $1; exit }'; }

# The shown clock window of a process.
clock_of() {
    local id
    for id in $(search_windows --all --onlyvisible --pid "$1" --name '^Tessellon$'); do
        [[ $(geometry "$id" | awk '{ print $3 "x" $4 }') == 180x100 ]] && echo "$id"
    done
    true
}

# Prints "yes" once the first window stands above the second: the root's children are listed
# from the top down.
above() {
    local order first second
    order=$(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }')
    first=$(grep -nx "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)
    second=$(grep -nx "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)
    [[ -n $first && -n $second ]] && ((first < second)) && echo yes
}

at_position() { # window id, x, y -> prints "yes" once the window stands there
    local x y
    read -r x y _ _ <<<"$(geometry "$1")"
    [[ $x == "$2" && $y == "$3" ]] && echo yes
}

# Waits up to 10 seconds for a window to stand at x, y.
expect_at() { # window id, what, x, y
    poll at_position "$1" "$3" "$4" >/dev/null ||
        fail "$2 is at $(geometry "$1"), expected $3, $4"
    echo "ok: $2 at $3, $4"
}

# Waits up to 10 seconds for the clock to show at x, y (pixels); sets $clock.
expect_clock_at() { # x, y, when
    clock=$(poll shown_window 180 100) || fail "the clock window did not appear $3"
    expect_at "$clock" "the clock $3" "$1" "$2"
}

# Waits for the clock where a first start (no TN.sav) puts it on this desktop; sets $clock, $x
# and $y.
expect_clock_at_first_place() {
    read -r x y <<<"$(first_start_position 180 100)"
    expect_clock_at "$x" "$y" "at start"
}

# The message box is the shown dialog window titled Tessellon.
is_dialog() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG
}
message_box() {
    local id _
    while read -r id _; do
        is_dialog "$id" && echo "$id"
    done < <(shown_windows)
    true
}
box_gone() { [[ -z $(message_box) ]] && echo yes; }

# Return presses the open box's OK button: the box closes.
close_box() { # box
    xdotool windowfocus --sync "$1" key Return
    poll box_gone >/dev/null || fail "the box stayed open after Return"
}

panel_gone() { [[ -z $(shown_window 100 110) ]] && echo yes; }
dialog_window() {
    search_windows --onlyvisible --name '^Option \(Tessellon\)$' | awk 'NR == 1'
}
dialog_gone() { [[ -z $(dialog_window) ]] && echo yes; }
has_focus() { [[ $(xdotool getwindowfocus) == "$1" ]] && echo yes; }

# A left drag from x, y in ten steps of dx, dy pixels each, paced as a hand would move.
drag_by() { # x, y, dx, dy
    local step
    xdotool mousemove "$1" "$2" mousedown 1
    for step in $(seq 10); do
        sleep 0.05
        xdotool mousemove $(($1 + $3 * step)) $(($2 + $4 * step))
    done
    sleep 0.05
    xdotool mouseup 1
}

# ---- the panel ----------------------------------------------------------------------------------

# A right-click on the clock at x, y, then a click at a point in the panel (x, y inside it; the
# panel opens at the pointer or flush with the screen's edges): Upper left 50, 15; Lower left
# 50, 35; Lower right 50, 75; Opt 27, 95; End 72, 95. Without the point only the panel opens.
# Sets $panel.
panel_command() {
    xdotool mousemove "$1" "$2" click 3
    panel=$(poll shown_window 100 110) || fail "no panel after a right-click at $1, $2"
    [[ -z ${3:-} ]] || click_in_panel "$3" "$4"
}

# Right-click at x, y: the panel opens with its top left corner at the pointer; sets $panel.
open_panel_at() {
    panel_command "$1" "$2"
    expect_at "$panel" "the panel" "$1" "$2"
}

# Left click at x, y inside the open panel.
click_in_panel() {
    local px py
    read -r px py _ _ <<<"$(geometry "$panel")"
    xdotool mousemove $((px + $1)) $((py + $2))
    sleep 0.1
    xdotool click 1
}

# Lower right on the open panel: the panel closes and the clock goes into the corner.
lower_right_in_panel() {
    click_in_panel 50 75 # Lower right, 5..95 x 65..85
    poll panel_gone >/dev/null || fail "the panel stayed open after Lower right"
    expect_at "$clock" "the clock after Lower right" 844 668
}

# End on the open panel: the program saves TN.sav and ends with status 0.
end_program() {
    click_in_panel 72 95 # End, 50..95 x 85..105
    e2e_wait_for_exit $((SECONDS + 10)) || fail "the program still runs after End"
    ((exit_status == 0)) || fail "the program ended with status $exit_status after End"
    echo "ok: End ended the program"
}

# ---- pictures -----------------------------------------------------------------------------------

# A picture of the whole screen, or where the display has none (XWayland) of the given window.
screenshot() { # file, window id
    "$imagemagick/import" -window root "$1" 2>/dev/null ||
        "$imagemagick/import" -window "$2" "$1"
}

# How many pixels of a window at x, y (client pixels) differ from an image (its own size); the
# window's picture stays in $work/screen.png. Taken from the window itself, as XWayland has no
# picture of its root window.
pixels_differing() { # image, window id, x, y
    "$imagemagick/import" -window "$2" "$work/screen.png" 2>/dev/null || return 0
    "$imagemagick/convert" "$work/screen.png" \
        -crop "$("$imagemagick/identify" -format '%wx%h' "$1")+$3+$4" +repage -alpha off \
        "$work/region.png"
    "$imagemagick/compare" -metric AE "$1" "$work/region.png" null: 2>&1 || true
}
shows_image() { [[ $(pixels_differing "$@") == 0 ]] && echo yes; }
