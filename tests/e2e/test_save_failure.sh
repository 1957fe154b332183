#!/usr/bin/env bash
# A save that fails is said and tried again, on the real program under Xvfb, in a mount
# namespace of the script's own: the copy's folder is mounted read-only, so the settings live in
# XDG_CONFIG_HOME/tessellon. On a full tmpfs, on a read-only bind mount and with XDG_CONFIG_HOME
# naming a file, a change is not written: standard error names the file and the reason, one box
# says so (a second failure opens none), the old TN.sav stays as it was, and once the disk is
# freed or writable again the next change is saved. End with a failing save opens no box and
# still ends with status 0.
#
# Usage: bash test_save_failure.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# The mounts are the scenario's alone: it runs again in a mount namespace of its own.
failed_saves_are_said_and_tried_again() {
    unshare -m bash "$e2e_folder/$(basename "$0")" --in-own-mounts "$work" "$failure_shot"
}

in_own_mounts() {
    export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work/runtime
    mount --make-rprivate /
    read_only "$work/bin"
    mount -t tmpfs -o size=64k tmpfs "$work/full"
    read_only "$work/ro"
    local sav

    # -- A full disk.
    sav=$work/full/tessellon/TN.sav
    start "$work/full"
    expect_clock_at 0 0 "on the tmpfs"
    [[ -f $sav ]] || fail "no TN.sav on the tmpfs after the start"
    cat /dev/zero >"$work/full/filler" 2>/dev/null || true
    panel_command 90 50 50 75 # Lower right
    expect_clock_at 844 668 "after Lower right on the full disk"
    expect_said "$sav" "No space left on device" 1
    expect_box "the full disk keeps the settings" one
    panel_command 900 700 50 35 # Lower left
    expect_clock_at 0 668 "after Lower left on the full disk"
    expect_said "$sav" "No space left on device" 2
    expect_box "the full disk keeps the settings" none 90 700
    [[ ! -s $sav ]] || fail "TN.sav on the full disk changed: $(od -An -tx1 "$sav" | xargs)"
    echo "ok: full disk: two failures said on standard error, one box, TN.sav as it was"
    rm "$work/full/filler"
    panel_command 50 700 50 75 # Lower right
    expect_clock_at 844 668 "after Lower right with the disk freed"
    settings_bytes 12660 10020 15360 11520 0 0 0 0 >"$work/expected"
    poll same_bytes "$sav" "$work/expected" >/dev/null ||
        fail "the change after the disk was freed is not in TN.sav"
    e2e_signal_program TERM $((SECONDS + 10))
    ((exit_status == 0)) || fail "SIGTERM ended the program with status $exit_status"
    echo "ok: full disk: the next change after the disk was freed was saved"

    # -- A read-only mount.
    sav=$work/ro/tessellon/TN.sav
    cp "$sav" "$work/old"
    start "$work/ro"
    expect_clock_at 100 200 "on the read-only mount"
    panel_command 150 250 50 75 # Lower right
    expect_clock_at 844 668 "after Lower right on the read-only mount"
    expect_said "$sav" "Read-only file system" 1
    expect_box "the read-only mount keeps the settings" one
    expect_bytes "$sav" "$work/old" "TN.sav on the read-only mount"
    mount -o remount,bind,rw "$work/ro"
    panel_command 900 700 50 35 # Lower left
    expect_clock_at 0 668 "after Lower left, the mount writable again"
    settings_bytes 1 10020 15360 11520 0 0 0 0 >"$work/expected"
    poll same_bytes "$sav" "$work/expected" >/dev/null ||
        fail "the change after the mount was made writable is not in TN.sav"
    echo "ok: read-only mount: said on standard error, one box; saved once writable again"
    mount -o remount,bind,ro "$work/ro"
    panel_command 50 700 50 75 # Lower right
    expect_said "$sav" "Read-only file system" 2
    panel_command 900 700 72 95 # End
    e2e_wait_for_exit $((SECONDS + 10)) || fail "End with a failing save did not end the program"
    ((exit_status == 0)) || fail "End with a failing save ended with status $exit_status"
    expect_said "$sav" "Read-only file system" 3
    expect_bytes "$sav" "$work/expected" "TN.sav after End on the read-only mount"
    echo "ok: read-only mount: End with a failing save said so, opened no box, ended with 0"

    # -- XDG_CONFIG_HOME names a file: no settings folder can be made.
    sav=$work/a_file/tessellon/TN.sav
    start "$work/a_file"
    expect_clock_at 0 0 "with XDG_CONFIG_HOME naming a file"
    grep -qx "tessellon: cannot make the settings folder $work/a_file/tessellon: Not a directory" \
        "$work/output" || fail "standard error does not say that the settings folder cannot be made"
    panel_command 90 50 50 75 # Lower right
    expect_said "$sav" "Not a directory" 1
    expect_box "the settings folder cannot be made" one
    e2e_signal_program TERM $((SECONDS + 10))
    ((exit_status == 0)) || fail "SIGTERM ended the program with status $exit_status"
    [[ $(cat "$work/a_file") == "a file" ]] || fail "the file XDG_CONFIG_HOME names was changed"
    echo "ok: XDG_CONFIG_HOME naming a file: said on standard error, one box"
}

# How many lines of standard error say that the file cannot be saved, for the reason.
failures() { grep -c "^tessellon: cannot save $1: $2\$" "$work/output" || true; }
said() { (($(failures "$1" "$2") >= $3)) && echo yes; }
expect_said() { # file, reason, how many times by now
    poll said "$1" "$2" "$3" >/dev/null ||
        fail "standard error does not say $3 times that $1 cannot be saved ($2)"
}
# One box, closed with Return; or, with "none" and a point on the clock, none at all once
# the panel has opened there (the box would have been posted before it).
expect_box() { # what, one|none, x, y
    if [[ $2 == one ]]; then
        box=$(poll message_box) || fail "no box says that $1"
        close_box "$box"
    else
        panel_command "$3" "$4"
        [[ -z $(message_box) ]] || fail "a second box says that $1"
    fi
}
start() { e2e_start_program XDG_CONFIG_HOME="$1"; }
read_only() { mount --bind "$1" "$1" && mount -o remount,bind,ro "$1"; }
same_bytes() { cmp -s "$1" "$2" && echo yes; }

# The copy in a folder of its own (mounted read-only by the scenario), the settings folders.
prepare_the_folders() {
    e2e_require unshare mount
    mkdir "$work/bin" "$work/full" "$work/ro" "$work/ro/tessellon"
    mkdir -m 700 "$work/runtime"
    mv "$work/tessellon" "$work/bin/tessellon"
    ln -s bin/tessellon "$work/tessellon"
    settings_bytes 1500 3000 15360 11520 0 0 0 0 >"$work/ro/tessellon/TN.sav"
    echo "a file" >"$work/a_file"
}

if [[ ${1:-} == --in-own-mounts ]]; then
    work=$2
    failure_shot=$3
    e2e_enter_display
    in_own_mounts
    exit 0
fi

e2e_main --before prepare_the_folders failed_saves_are_said_and_tried_again "$@"
