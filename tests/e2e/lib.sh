# shellcheck shell=bash
# Shared pieces of the end-to-end scripts, sourced by them. Each script runs twice: outside,
# where it makes a temporary folder with a copy of the program and starts a virtual X display of
# its own (e2e_prepare, e2e_run_inside), and inside that display (first argument --inside),
# where it drives the program with xdotool, waits by polling against deadlines and looks at the
# screen with ImageMagick's own tools.

imagemagick=/usr/bin # ImageMagick's own import, convert and compare, not a stand-in on the PATH
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# shellcheck source=tests/e2e/desktops.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"

# Little-endian numbers as printf escapes, for settings files.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $(($1 >> 16 & 65535)))"; }

# ---- outside ------------------------------------------------------------------------------------

# Fails unless every tool (a name on the PATH or a path) is there.
e2e_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "FAIL: $tool is missing (./test.sh installs and builds it)" >&2
            exit 1
        }
    done
}

# A fresh folder $work with the program copied into it, so that its TN.sav lands there; it goes
# when the script ends.
e2e_prepare() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # A signal to the whole group may leave the X server or the program running behind the
    # inside script.
    trap 'e2e_stop_leftovers; exit 1' HUP INT TERM
    cp "$1" "$work/tessellon"
}

e2e_stop_leftovers() {
    local file
    for file in "$work/program.pid" "$work/display.pid"; do
        [[ -r $file ]] && kill "$(<"$file")" 2>/dev/null
    done
    [[ -r $work/desktop.pgid ]] && kill -KILL -- "-$(<"$work/desktop.pgid")" 2>/dev/null
    true
}

# Runs this script again inside a 1024 x 768 display of its own, on the desktop that
# TESSELLON_DESKTOP names (desktops.sh): bash SCRIPT --inside $work ARGS...
e2e_run_inside() {
    local script=$1 status=0
    shift
    ensure_desktop_packages || exit 1
    start_desktop "$work" || exit 1
    [[ -n ${xvfb_pid:-} ]] && echo "$xvfb_pid" >"$work/display.pid"
    bash "$script" --inside "$work" "$@" || status=$?
    stop_desktop
    return "$status"
}

# ---- inside -------------------------------------------------------------------------------------

# Sets up the inside run in the folder $1; a failure leaves a screenshot at the path $2.
e2e_inside() {
    work=$1
    failure_shot=$2
    cd "$work" || exit 1 # whatever the program leaves in its working folder goes with the rest
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    pid=
    trap e2e_stop_program EXIT
    trap 'exit 1' HUP INT TERM
}

# Starts the program, its output added to $work/output; the arguments are VAR=value settings
# for it alone.
e2e_start_program() {
    env "$@" "$work/tessellon" >>"$work/output" 2>&1 &
    pid=$!
    echo "$pid" >"$work/program.pid"
}

# Starts the program with its clock at a faked moment (UTC) that then runs on; its timers run on
# that clock too. The faked clock is preloaded straight into the program (the faketime wrapper
# would stand between this script and the program's process id).
e2e_start_program_at() {
    local moment=$1
    shift
    e2e_start_program TZ=UTC LD_PRELOAD="$faketime_lib" FAKETIME="@$moment" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$@"
}

e2e_stop_program() {
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=
        rm -f "$work/program.pid"
    fi
}

# Waits until the deadline (seconds since the start of the script) for the program to end by
# itself and puts its status in $exit_status; returns 1 if it still runs. (Not in a subshell:
# only this shell can wait for the program.)
e2e_wait_for_exit() {
    local deadline=$1
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    exit_status=0
    wait "$pid" || exit_status=$?
    pid=
    rm -f "$work/program.pid"
}

# A picture of the whole screen, or where the display has none (XWayland) of the given window.
screenshot() { # file, window id
    "$imagemagick/import" -window root "$1" 2>/dev/null ||
        "$imagemagick/import" -window "$2" "$1"
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
        local rc=0
        wait "$pid" || rc=$?
        pid=
        echo "The program had ended, with status $rc." >&2
    fi
    "$imagemagick/import" -window root "$failure_shot" 2>/dev/null &&
        echo "The screen is in $failure_shot." >&2
    echo "program output:" >&2
    cat "$work/output" >&2 || true
    exit 1
}

# Retries a command until it prints something, the deadline (seconds since the start of the
# script) passes or the program ends; prints that.
poll_until() {
    local deadline=$1 out
    shift
    while ((SECONDS < deadline)); do
        out=$("$@" || true)
        if [[ -n $out ]]; then
            echo "$out"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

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

at_position() { # window id, x, y -> prints "yes" once the window stands there
    local x y
    read -r x y _ _ <<<"$(geometry "$1")"
    [[ $x == "$2" && $y == "$3" ]] && echo yes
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

# End on the open panel: the program saves TN.sav and ends with status 0.
end_program() {
    click_in_panel 72 95 # End, 50..95 x 85..105
    e2e_wait_for_exit $((SECONDS + 10)) || fail "the program still runs after End"
    ((exit_status == 0)) || fail "the program ended with status $exit_status after End"
    echo "ok: End ended the program"
}

# ---- inside: shared by the scenarios -----------------------------------------------------------

# Waits up to 10 seconds for a window to stand at x, y.
expect_at() { # window id, what, x, y
    poll_until $((SECONDS + 10)) at_position "$1" "$3" "$4" >/dev/null ||
        fail "$2 is at $(geometry "$1"), expected $3, $4"
    echo "ok: $2 at $3, $4"
}

panel_gone() { [[ -z $(shown_window 100 110) ]] && echo yes; }
dialog_window() {
    search_windows --onlyvisible --name '^Option \(Tessellon\)$' | awk 'NR == 1'
}
dialog_gone() { [[ -z $(dialog_window) ]] && echo yes; }
has_focus() { [[ $(xdotool getwindowfocus) == "$1" ]] && echo yes; }

# The program's faked clock, in whole seconds since 1970, never behind the program's own: it
# counts from $launched (microseconds(), taken just before the start) at $faked_start, and the
# part of a second is rounded up.
microseconds() { echo "${EPOCHREALTIME//[!0-9]/}"; }
# shellcheck disable=SC2154 # the scenario sets both before it starts the program
faked_now() { echo $((faked_start + ($(microseconds) - launched + 999999) / 1000000)); }
clock_text() { date -u -d "@$1" +%H:%M:%S; }

# ---- inside: ending the program by signal, settings files, a window manager ---------------------

# Sends a signal to the program and waits until the deadline (seconds since the start of the
# script) for it to end; its status is then in $exit_status. SIGKILL ends it without any of its
# own steps, as a power cut would.
e2e_signal_program() { # signal, deadline
    kill -s "$1" "$pid" || fail "could not send $1 to the program"
    e2e_wait_for_exit "$2" || fail "the program still runs after $1"
}

# Waits up to 10 seconds for the clock to show at x, y (pixels); sets $clock.
expect_clock_at() { # x, y, when
    clock=$(poll_until $((SECONDS + 10)) shown_window 180 100) ||
        fail "the clock window did not appear $3"
    expect_at "$clock" "the clock $3" "$1" "$2"
}

# A right-click on the clock at x, y, then a click at a point in the panel (x, y inside it; the
# panel opens at the pointer or flush with the screen's edges): Upper left 50, 15; Lower left
# 50, 35; Lower right 50, 75; Opt 27, 95; End 72, 95. Without the point only the panel opens.
panel_command() {
    xdotool mousemove "$1" "$2" click 3
    panel=$(poll_until $((SECONDS + 10)) shown_window 100 110) ||
        fail "no panel after a right-click at $1, $2"
    [[ -z ${3:-} ]] || click_in_panel "$3" "$4"
}

# The bytes of a settings file with empty file names: left, top, screen width, screen height
# (twips), then Tmr_On(1), Msg_On(1), Tmr_Hour(1) and Tmr_Minute(1); every other field 0.
settings_bytes() {
    printf '%b' "$(le32 "$1")$(le32 "$2")$(le32 "$3")$(le32 "$4")" \
        "\\x0$5\\x00\\x00" '\x00' "\\x0$6\\x00\\x00\\x00" \
        "$(le16 "$7")$(le16 0)$(le16 0)$(le16 "$8")$(le16 0)$(le16 0)" \
        "$(le16 0)$(le16 0)$(le16 0)$(le16 0)"
}

# Prints "yes" once the file holds exactly the bytes of the other one.
same_bytes() { cmp -s "$1" "$2" && echo yes; }

# Fails unless the file holds exactly the expected bytes.
expect_bytes() { # file, expected file, what
    cmp -s "$1" "$2" ||
        fail "$3: $(od -An -v -t x1 "$1" 2>&1 | xargs); expected $(od -An -v -t x1 "$2" | xargs)"
}

# ---- alarm settings and sound analysis, shared by the alarm scripts -----------------------------

# A string for a settings file as printf escapes: its byte count, then its bytes.
settings_string() {
    local bytes
    bytes=$(printf '%s' "$1" | wc -c)
    printf '%s' "$(le16 "$bytes")"
    printf '%s' "$1" | od -An -v -t x1 | tr -s ' \n' ' ' | sed 's/ *$//; s/ /\\x/g'
}

# Writes a TN.sav to the path $1 with timer 1 on at 7:30, no time signal, and the wave file $2 in
# row 1 (TN.sav counts a name's bytes, not its characters). With $3 = 0 the alarm shows no box;
# with $4 = 1 timer 2 sounds the same file at 7:31 too.
write_alarm_settings() {
    local file=$1 wave=$2 message=${3:-1} later=${4:-0} second_wave=
    ((later)) && second_wave=$wave
    {
        printf '%b' "$(le32 0)$(le32 0)$(le32 15360)$(le32 11520)" # no saved position; 1024 x 768
        printf '%b' '\x01' "\\x0$later" '\x00' '\x00'              # timers 1 and 2, no signal
        printf '%b' "\\x0$message" "\\x0$((message && later))" '\x00\x00' # their boxes
        printf '%b' "$(le16 7)$(le16 7)$(le16 0)$(le16 30)$(le16 31)$(le16 0)" # 7:30, 7:31, 0:00
        printf '%b' "$(settings_string "$wave")$(settings_string "$second_wave")"
        printf '%b' "$(settings_string '')$(settings_string '')"
    } >"$file"
}

# The loud stretch of a raw signed 16-bit recording of the given number of channels, from its
# left channel: prints "first last crossings samples gaps", the first and last sample louder than
# 1000, the sign changes between them (a zero keeps the sign before it), the samples read and
# how many samples between first and last lie in quiet gaps longer than a millisecond (a sine
# this loud is never that long below 1000; a server that falls behind under load leaves such
# gaps and then plays on); "-1 -1 0 samples 0" in silence.
loud_stretch() {
    local file=$1 channels=$2 rate=$3
    od -An -v -t d2 "$file" | awk -v channels="$channels" -v gap="$((rate / 1000))" '
        BEGIN { first = -1; last = -1 }
        { for (i = 1; i <= NF; ++i) {
              if (field++ % channels != 0) continue
              s = $i; a = s < 0 ? -s : s
              if (a > 1000) {
                  if (first < 0) first = n
                  else if (n - last - 1 > gap) gaps += n - last - 1
                  last = n; crossings = marked
              }
              if (first >= 0) {
                  sign = s > 0 ? 1 : (s < 0 ? -1 : previous)
                  if (previous != 0 && sign != previous) ++marked
                  previous = sign
              }
              ++n } }
        END { print first, last, crossings + 0, n + 0, gaps + 0 }'
}

# Prints "milliseconds decihertz gap_milliseconds" for a raw recording (path, channels, rate)
# once it holds a loud stretch and a fifth of a second of quiet after it: how long it sounded
# (its quiet gaps left out), its pitch in tenths of a hertz (two sign changes a period) and how
# long its gaps were.
tone_heard() {
    local file=$1 channels=$2 rate=$3 first last crossings samples gaps sounding
    read -r first last crossings samples gaps <<<"$(loud_stretch "$file" "$channels" "$rate")"
    ((first >= 0 && samples - last > rate / 5)) || return 0
    sounding=$((last - first + 1 - gaps))
    echo "$((sounding * 1000 / rate)) $((crossings * rate * 5 / sounding)) $((gaps * 1000 / rate))"
}

# Tenths of a hertz as a number with one decimal.
decihertz_text() { echo "$(($1 / 10)).$(($1 % 10))"; }
