# shellcheck shell=bash
# The runner of the end-to-end scripts. A script states its scenario first, as a function named
# for it, and ends with one call:
#
#   e2e_main [--before FUNCTION] [--bare-display | --no-display] SCENARIO "$@"
#
# The script's first argument is the program. e2e_main makes a fresh folder $work with a copy
# of it (so that its TN.sav lands there), runs FUNCTION there for whatever else the scenario
# needs (more folders or copies, a TN.sav, a wave file, environment), starts the display and
# desktop that TESSELLON_DESKTOP names (desktops.sh; with --bare-display a Xvfb alone, for a
# scenario that starts its window manager itself; with --no-display none at all) and runs
# SCENARIO inside it. FUNCTION and
# SCENARIO get the script's arguments after the program. The scenario drives the program with
# xdotool, waits by polling against deadlines and looks at the screen with ImageMagick's own
# tools; a failure leaves a screenshot beside the others ($shots).
#
# The helpers by kind: lib_x.sh (windows, pointer and keys, screenshots), lib_sound.sh (what the
# audio device and a sound server's sink receive), lib_settings.sh (the bytes of TN.sav).

e2e_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck disable=SC2034 # the scripts' own
source_root=$(cd "$e2e_folder/../.." && pwd)
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# shellcheck source=tests/e2e/desktops.sh
source "$e2e_folder/desktops.sh"
# shellcheck source=tests/e2e/lib_x.sh
source "$e2e_folder/lib_x.sh"
# shellcheck source=tests/e2e/lib_sound.sh
source "$e2e_folder/lib_sound.sh"
# shellcheck source=tests/e2e/lib_settings.sh
source "$e2e_folder/lib_settings.sh"

e2e_main() {
    local before='' display=desktop scenario
    while [[ ${1:-} == --* ]]; do
        case $1 in
        --before)
            before=$2
            shift
            ;;
        --bare-display) display=bare ;;
        --no-display) display=no ;;
        esac
        shift
    done
    scenario=$1
    [[ -n ${2:-} ]] || {
        echo "usage: $(sed -n 's/^# Usage: //p' "$0")" >&2
        exit 2
    }
    program=$(realpath "$2")
    shift 2
    e2e_require setpriv od cmp awk stat
    if [[ $display != no ]]; then
        e2e_require xdotool xprop xwininfo "$imagemagick"/import "$imagemagick"/convert \
            "$imagemagick"/compare "$imagemagick"/identify
        [[ $display == bare || $desktop =~ ^(none|openbox|xfwm4|i3)$ ]] && e2e_require Xvfb
    fi
    e2e_prepare "$program"
    shots=$(shots_folder "${TESSELLON_BUILD_DIR:-$work}")
    failure_shot=$shots/e2e_$(basename "$0" .sh | sed 's/^test_//')_failure.png
    # Not tested with || or &&, which would turn errexit off inside the function.
    if [[ -n $before ]]; then "$before" "$@"; fi
    e2e_run_in_display "--$display-display" "$scenario" "$@"
}

# ---- outside the display ------------------------------------------------------------------------

# Fails unless every tool (a name on the PATH, or a path) is there.
e2e_require() {
    local tool
    for tool in "$@"; do
        if [[ $tool == */* ]]; then [[ -e $tool ]]; else command -v "$tool" >/dev/null; fi || {
            echo "FAIL: $tool is missing (./test.sh installs and builds it)" >&2
            exit 1
        }
    done
}

# A fresh folder $work, with the program copied into it if one is named; it goes when the script
# ends, after whatever e2e_on_exit adds.
e2e_prepare() {
    work=$(mktemp -d)
    e2e_exit_steps=()
    trap e2e_clean_up EXIT
    # A signal to the whole group may leave the X server or the program running behind the
    # scenario.
    trap 'e2e_stop_leftovers; exit 1' HUP INT TERM
    [[ -z ${1:-} ]] || cp "$1" "$work/tessellon"
}

# A command to run when the script ends, before $work goes (the last added runs first).
e2e_on_exit() { e2e_exit_steps=("$*" "${e2e_exit_steps[@]}"); }

e2e_clean_up() {
    local step
    for step in "${e2e_exit_steps[@]}"; do
        eval "$step" || true
    done
    rm -rf "$work"
}

e2e_stop_leftovers() {
    local file
    for file in "$work/program.pid" "$work/display.pid"; do
        [[ -r $file ]] && kill "$(<"$file")" 2>/dev/null
    done
    [[ -r $work/desktop.pgid ]] && kill -KILL -- "-$(<"$work/desktop.pgid")" 2>/dev/null
    true
}

# Runs the scenario (a function, with its arguments) in a subshell of its own inside a
# 1024 x 768 display (desktops.sh's desktop_screen, set by a --before function, makes it
# another size): the desktop TESSELLON_DESKTOP names (--desktop-display, the default), a
# Xvfb alone (--bare-display) or none (--no-display). Returns the scenario's status. $work and
# $failure_shot are set.
e2e_run_in_display() {
    local start=start_desktop status
    case ${1:-} in
    --desktop-display) shift ;;
    --bare-display)
        start=start_virtual_display
        shift
        ;;
    --no-display)
        start=true
        shift
        ;;
    esac
    if [[ $start != true ]]; then
        ensure_desktop_packages || exit 1
        "$start" "$work" || exit 1
        [[ -n ${xvfb_pid:-} ]] && echo "$xvfb_pid" >"$work/display.pid"
    fi
    # errexit holds inside the subshell only if the subshell is not itself tested (||, if).
    set +e
    (
        set -e
        e2e_enter_display
        "$@"
    )
    status=$?
    set -e
    stop_desktop
    return "$status"
}

# ---- inside the display -------------------------------------------------------------------------

e2e_enter_display() {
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
# that clock too, and faked_now follows it. The faked clock is preloaded straight into the
# program (the faketime wrapper would stand between this script and the program's process id).
e2e_start_program_at() {
    local moment=$1
    shift
    [[ -e $faketime_lib ]] || fail "libfaketime is missing (./test.sh installs it)"
    faked_start=$(date -u -d "$moment" +%s)
    launched=$(microseconds)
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
    wait_for_child "$pid" "$1" || return 1
    exit_status=$child_status
    pid=
    rm -f "$work/program.pid"
}

# Waits until the deadline (seconds since the start of the script) for a child of this shell to
# end and puts its status in $child_status; returns 1 if it still runs.
wait_for_child() { # pid, deadline
    while kill -0 "$1" 2>/dev/null; do
        ((SECONDS < $2)) || return 1
        sleep 0.02
    done
    child_status=0
    wait "$1" || child_status=$?
}

# Runs a command beside the program (a second start, say), its output added to $work/output,
# and waits up to the given seconds for it to end; its status is then in $run_status. Returns 1
# if it still runs.
run_to_end() { # seconds, command...
    local deadline=$((SECONDS + $1)) started
    shift
    "$@" >>"$work/output" 2>&1 &
    started=$!
    wait_for_child "$started" "$deadline" || return 1
    run_status=$child_status
}

# Sends a signal to the program and waits until the deadline (seconds since the start of the
# script) for it to end; its status is then in $exit_status. SIGKILL ends it without any of its
# own steps, as a power cut would.
e2e_signal_program() { # signal, deadline
    kill -s "$1" "$pid" || fail "could not send $1 to the program"
    e2e_wait_for_exit "$2" || fail "the program still runs after $1"
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
        local rc=0
        wait "$pid" || rc=$?
        pid=
        echo "The program had ended, with status $rc." >&2
    fi
    [[ -n ${DISPLAY:-} ]] && "$imagemagick/import" -window root "$failure_shot" 2>/dev/null &&
        echo "The screen is in $failure_shot." >&2
    if [[ -e $work/output ]]; then
        echo "program output:" >&2
        cat "$work/output" >&2
    fi
    exit 1
}

# Retries a command until it prints something, the deadline (seconds since the start of the
# script) passes or the program ends; prints that.
poll_until() {
    local deadline=$1 found
    shift
    while ((SECONDS < deadline)); do
        found=$("$@" || true)
        if [[ -n $found ]]; then
            echo "$found"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The same for up to 10 seconds.
poll() { poll_until $((SECONDS + 10)) "$@"; }

# The program's faked clock since e2e_start_program_at, in whole seconds since 1970, never behind
# the program's own: it counts from $launched (taken just before the start) at $faked_start, and
# the part of a second is rounded up.
microseconds() { echo "${EPOCHREALTIME//[!0-9]/}"; }
faked_now() { echo $((faked_start + ($(microseconds) - launched + 999999) / 1000000)); }
clock_text() { date -u -d "@$1" +%H:%M:%S; }
