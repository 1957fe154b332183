#!/usr/bin/env bash
# With no display to show the clock on, the program says in one line what it needs and ends with
# status 1, where Qt would abort (status 134, a core dump): with DISPLAY unset; with a DISPLAY at
# which no X server answers; with WAYLAND_DISPLAY and no X server where Qt's Wayland plugin is not
# installed. It touches no settings first. --help and --version answer there all the same, and an
# unknown option is refused with status 2 and the usage line.
# "Nothing answers" is made sure of: the program runs in a network namespace of its own (no
# abstract X sockets) with an empty /tmp/.X11-unix mounted over the machine's (no X socket
# files), so no server of the machine's can answer.
#
# Usage: bash test_no_display.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

refused_or_answered_without_a_display() {
    no_display_at_all
    display_where_nothing_answers
    wayland_without_its_plugin
    help_and_version_without_a_display
    unknown_option_refused
}

no_display_at_all() {
    expect_refusal "no DISPLAY" "an X server or XWayland (DISPLAY is not set)"
}

display_where_nothing_answers() {
    expect_refusal "DISPLAY=:0 with no server" \
        "an X server or XWayland (none answers at DISPLAY=:0)" DISPLAY=:0
    expect_refusal "QT_QPA_PLATFORM=xcb, DISPLAY=:0 with no server" \
        "an X server or XWayland (none answers at DISPLAY=:0)" QT_QPA_PLATFORM=xcb DISPLAY=:0
}

wayland_without_its_plugin() {
    if dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "install ok installed"; then
        echo "skipped: Qt's Wayland plugin (qt6-wayland) is installed here"
        return
    fi
    expect_refusal "WAYLAND_DISPLAY without the plugin or an X server" \
        "Qt's Wayland plugin (the Debian package qt6-wayland), or an X server or XWayland" \
        WAYLAND_DISPLAY=wayland-0
    expect_refusal "a Wayland session without the plugin or an X server" \
        "Qt's Wayland plugin (the Debian package qt6-wayland), or an X server or XWayland" \
        XDG_SESSION_TYPE=wayland
}

help_and_version_without_a_display() {
    arguments=(--version)
    run_isolated
    ((status == 0)) && [[ $out == "Tessellon $version" && -z $err ]] ||
        fail "--version: status $status, output: $out$err"
    arguments=(--help)
    run_isolated
    ((status == 0)) && [[ $out == "Usage: tessellon [options]"*TN.sav* && -z $err ]] ||
        fail "--help: status $status, output: $out$err"
    echo "ok: --version and --help answer without a display"
}

unknown_option_refused() {
    arguments=(--bogus)
    run_isolated DISPLAY=:0
    ((status == 2)) || fail "--bogus: status $status, expected 2"
    [[ -z $out && $err == "tessellon: Unknown option 'bogus'."$'\n'"Usage: tessellon [options]"* ]] ||
        fail "--bogus: $out$err"
    echo "ok: --bogus is refused with status 2 and the usage line"
}

# One line on standard error naming what is missing, status 1, nothing else done.
expect_refusal() {
    local case=$1 expected=$2
    shift 2
    arguments=()
    run_isolated "$@"
    ((status == 1)) || fail "$case: status $status, expected 1; it said: $err"
    [[ -z $out && $(wc -l <"$work/stderr") -eq 1 ]] ||
        fail "$case: expected one line on standard error, got: $out$err"
    [[ $err == "tessellon: cannot show the clock: it needs "*"$expected"* ]] ||
        fail "$case: the line does not say \"$expected\": $err"
    [[ -z $(ls -A "$work/home") && ! -e $work/TN.sav ]] ||
        fail "$case: settings were touched: $(cd "$work" && find home TN.sav* 2>/dev/null)"
    echo "ok: $case: $err"
}

# Runs the copy with no display in reach and the given VAR=value settings; $status, $out and
# $err hold what came of it.
run_isolated() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM \
        HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "$@" \
        unshare --net --mount sh -c 'mount -t tmpfs tmpfs /tmp/.X11-unix && exec "$0" "$@"' \
        "$work/tessellon" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" || status=$?
    out=$(<"$work/stdout")
    err=$(<"$work/stderr")
}

# A HOME and a runtime folder of the copy's own, the version it must answer with, and the X
# servers' socket folder, made as the servers and systemd make it where none has yet.
prepare_an_isolated_copy() {
    e2e_require unshare
    mkdir "$work/home" "$work/runtime"
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' \
        "${TESSELLON_BUILD_DIR:-$(dirname "$program")}/CMakeCache.txt")
    [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [[ -d /tmp/.X11-unix ]]
}

e2e_main --no-display --before prepare_an_isolated_copy refused_or_answered_without_a_display "$@"
