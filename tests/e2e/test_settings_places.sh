#!/usr/bin/env bash
# Where the settings live and what TN.sav may be, on the real program under Xvfb. A copy in a
# folder its user cannot write (run as the unprivileged user 65534 with a HOME of its own) keeps
# TN.sav in HOME/.config/tessellon and nothing beside the executable, and finds its place there
# at the next start. A TN.sav that links to a FIFO neither holds the start nor is replaced; one
# that links to a device node is not replaced either, and a change then says it cannot be saved.
#
# Usage: bash test_settings_places.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

user=65534

settings_go_where_they_may() {
    export SDL_AUDIODRIVER=dummy
    saved=$work/home/.config/tessellon/TN.sav

    # -- An installed copy: its folder cannot be written, so the settings go to HOME/.config.
    start_as_user
    expect_clock_at 0 0 "of the installed copy"
    panel_command 90 50 50 75 # Lower right
    expect_clock_at 844 668 "after Lower right"
    poll saved_at_lower_right >/dev/null ||
        fail "HOME/.config/tessellon/TN.sav holds '$(position_in "$saved")' after Lower right"
    panel_command 900 700 72 95 # End
    e2e_wait_for_exit $((SECONDS + 10)) || fail "the installed copy still runs after End"
    ((exit_status == 0)) || fail "the installed copy ended with status $exit_status"
    [[ $(ls -A "$work/installed") == tessellon ]] ||
        fail "beside the installed executable: $(ls -A "$work/installed" | tr "\n" " ")"
    echo "ok: the settings are in HOME/.config/tessellon/TN.sav, nothing beside the executable"
    start_as_user
    expect_clock_at 844 668 "at the installed copy's next start"
    e2e_signal_program TERM $((SECONDS + 10))

    # -- TN.sav links to a FIFO: the clock shows at once, and End leaves the link and the FIFO.
    mkfifo "$work/fifo"
    ln -s "$work/fifo" "$work/TN.sav"
    local started=${EPOCHREALTIME/./}
    e2e_start_program
    expect_clock_at 0 0 "with TN.sav linked to a FIFO"
    echo "ok: the clock showed $(((${EPOCHREALTIME/./} - started) / 1000)) ms after the start"
    panel_command 90 50 72 95 # End
    e2e_wait_for_exit $((SECONDS + 10)) || fail "the program still runs after End"
    [[ -L $work/TN.sav && $(readlink "$work/TN.sav") == "$work/fifo" && -p $work/fifo ]] ||
        fail "End replaced the link to the FIFO or the FIFO: $(ls -l "$work/TN.sav" "$work/fifo")"
    echo "ok: End left TN.sav linked to the FIFO"

    # -- TN.sav links to a device node: neither read nor replaced.
    rm "$work/TN.sav"
    ln -s "$work/device" "$work/TN.sav"
    e2e_start_program
    expect_clock_at 0 0 "with TN.sav linked to a device"
    panel_command 90 50 50 75 # Lower right
    expect_clock_at 844 668 "after Lower right"
    # The change cannot be saved there: a box says so.
    box=$(poll message_box) || fail "no box says that TN.sav, linked to a device, is not saved"
    xdotool windowfocus --sync "$box" key Return
    poll box_gone >/dev/null || fail "the box stayed open after Return"
    grep -q "^tessellon: cannot save $work/TN.sav: not a regular file\$" "$work/output" ||
        fail "standard error does not say that TN.sav, linked to a device, cannot be saved"
    panel_command 900 700 72 95 # End
    e2e_wait_for_exit $((SECONDS + 10)) || fail "the program still runs after End"
    [[ -L $work/TN.sav && -c $work/device ]] ||
        fail "End replaced the link to the device or the device: $(ls -l "$work/TN.sav" "$work/device")"
    echo "ok: End left TN.sav linked to the device node"
}

start_as_user() {
    setpriv --reuid=$user --regid=$user --clear-groups \
        env -u XDG_CONFIG_HOME HOME="$work/home" "$work/installed/tessellon" \
        >>"$work/output" 2>&1 &
    pid=$!
    echo "$pid" >"$work/program.pid"
}
saved_at_lower_right() { [[ $(position_in "$saved") == "12660 10020 15360 11520" ]] && echo yes; }

# An installed copy, a HOME for its user and a device node.
install_a_copy_for_the_user() {
    e2e_require mknod mkfifo
    # The user reaches the folder and runs the copy, but cannot write beside it.
    chmod 755 "$work"
    mkdir -m 755 "$work/installed"
    cp "$program" "$work/installed/tessellon"
    chmod 755 "$work/installed/tessellon"
    mkdir "$work/home"
    chown "$user:$user" "$work/home"
    # The null device's numbers, in the test folder.
    mknod "$work/device" c 1 3
}

e2e_main --before install_a_copy_for_the_user settings_go_where_they_may "$@"
