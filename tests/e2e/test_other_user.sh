#!/usr/bin/env bash
# Another local user can neither stop the clock nor watch it start, on the real program under
# Xvfb, in a /tmp of the script's own (a mount namespace). The victim (user 65534) runs a copy
# installed in a folder owned by root, with a TN.sav beside it, so no lock can be made there.
# Before it starts, the other user (65533) listens on every name in /tmp the program may use:
# the name a clock used to listen on, the victim's fallback socket folder (made first, its own,
# with the socket's name in it) and the same names in the abstract namespace. With its own
# XDG_RUNTIME_DIR the victim's clock shows, a second start ends with status 0 and raises it;
# without one the clock still shows. The other user's listeners hear no connection at all.
#
# Usage: bash test_other_user.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

victim=65534
other=65533
# Each user's programs run straight under setpriv, so that $! is the program's own id.
as_victim=(setpriv "--reuid=$victim" "--regid=$victim" --clear-groups)
as_other=(setpriv "--reuid=$other" "--regid=$other" --clear-groups)

# The /tmp is the scenario's alone: it runs again in a mount namespace of its own.
another_user_neither_stops_nor_hears() {
    unshare -m bash "$e2e_folder/$(basename "$0")" --in-own-tmp "$work" "$failure_shot"
}

in_own_tmp() {
    export SDL_AUDIODRIVER=dummy
    local clock_a clock_b pid_a launched
    # The listeners and clock B go with the scenario, however it ends.
    other_pid=
    pid_b=
    trap 'kill $other_pid $pid_b 2>/dev/null; e2e_stop_program' EXIT
    listen_as_the_other_user

    # -- With its own runtime folder: the clock shows; a second start raises it.
    launched=$(microseconds)
    start_victim "$work/installed/tessellon" XDG_RUNTIME_DIR="$work/victim/runtime"
    clock_a=$(wait_for_clock "$pid" "for the victim with its runtime folder")
    echo "ok: the victim's clock showed $((($(microseconds) - launched) / 1000)) ms after the start"
    pid_a=$pid
    "${as_victim[@]}" env XDG_RUNTIME_DIR="$work/victim/runtime" HOME="$work/victim" \
        "$work/victim/b/tessellon" >>"$work/output" 2>&1 &
    pid_b=$!
    clock_b=$(wait_for_clock "$pid_b" "of the victim's second settings file")
    poll above "$clock_b" "$clock_a" >/dev/null || fail "clock B, shown last, is not on top"
    run_to_end 10 "${as_victim[@]}" env XDG_RUNTIME_DIR="$work/victim/runtime" \
        HOME="$work/victim" "$work/installed/tessellon" ||
        fail "the victim's second start still runs"
    ((run_status == 0)) || fail "the victim's second start ended with status $run_status"
    poll above "$clock_a" "$clock_b" >/dev/null || fail "the victim's second start did not raise its clock"
    kill -0 "$pid_a" 2>/dev/null || fail "the victim's clock ended at its second start"
    echo "ok: the victim's second start ended with status 0 and raised its clock"
    e2e_signal_program TERM $((SECONDS + 10))
    ((exit_status == 0)) || fail "SIGTERM ended the victim's clock with status $exit_status"
    kill "$pid_b"
    wait "$pid_b" || true

    # -- Without a runtime folder the fallback is the other user's: refused, the clock shows.
    launched=$(microseconds)
    start_victim "$work/installed/tessellon"
    wait_for_clock "$pid" "for the victim without a runtime folder" >/dev/null
    echo "ok: without a runtime folder the victim's clock showed" \
        "$((($(microseconds) - launched) / 1000)) ms after the start"
    e2e_signal_program TERM $((SECONDS + 10))
    ((exit_status == 0)) || fail "SIGTERM ended the victim's clock with status $exit_status"

    [[ -z $(heard) ]] || fail "the other user learned of the victim's starts: $(heard)"
    echo "ok: the other user's listeners heard nothing"
}

# A /tmp of its own for the namespace; the work folder (itself in /tmp) stays where it is.
mount_an_own_tmp() {
    mount --make-rprivate /
    mount -t tmpfs tmpfs /mnt
    mkdir /mnt/work
    mount --bind "$work" /mnt/work
    mount -t tmpfs -o mode=1777 tmpfs /tmp
    mkdir -p "$work"
    mount --bind /mnt/work "$work"
}

# The other user listens on every name it can compute, logging each connection to
# $work/heard; sets $other_pid and $hash.
listen_as_the_other_user() {
    hash=$(printf '%s' "$work/installed/TN.sav" | sha256sum | cut -c1-24)
    "${as_other[@]}" /usr/bin/python3 - "$hash" "$victim" "$work/heard" "$work/other/ready" <<'PY' &
import os, select, socket, sys
name, victim, heard, ready = sys.argv[1:5]
folder = "/tmp/tessellon-" + victim
os.mkdir(folder, 0o777)
os.chmod(folder, 0o777)
addresses = ["/tmp/tessellon-" + name, folder + "/tessellon-" + name,
             "\0tessellon-" + name, "\0" + folder + "/tessellon-" + name]
listeners = []
for address in addresses:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(address)
    if not address.startswith("\0"):
        os.chmod(address, 0o777)
    s.listen(16)
    listeners.append(s)
open(ready, "w").close()
while True:
    for s in select.select(listeners, [], [])[0]:
        peer, _ = s.accept()
        with open(heard, "a") as log:
            log.write("a connection on %r\n" % s.getsockname())
        peer.close()
PY
    other_pid=$!
    local deadline=$((SECONDS + 10))
    until [[ -e $work/other/ready ]]; do
        ((SECONDS < deadline)) && kill -0 "$other_pid" 2>/dev/null ||
            fail "the other user's listeners did not start"
        sleep 0.05
    done
    [[ $(stat -c %U "/tmp/tessellon-$victim") != root ]] || fail "no fallback folder of the other user"
    echo "ok: user $other listens on /tmp/tessellon-$hash, in /tmp/tessellon-$victim and abstract"
}

heard() { [[ -s $work/heard ]] && cat "$work/heard"; }

# Starts the victim's copy with the given VAR=value settings; sets $pid.
start_victim() { # program, settings...
    local program=$1
    shift
    "${as_victim[@]}" env -u XDG_RUNTIME_DIR HOME="$work/victim" "$@" "$program" \
        >>"$work/output" 2>&1 &
    pid=$!
    echo "$pid" >"$work/program.pid"
}

wait_for_clock() { poll clock_of "$1" || fail "no clock $2"; } # pid, what

# A root-owned installation with its TN.sav, the victim's HOME, runtime folder and a second copy
# of its own, and a folder the other user may write.
install_for_the_victim() {
    e2e_require unshare /usr/bin/python3 sha256sum
    chmod 755 "$work"
    mkdir -m 755 "$work/installed"
    cp "$program" "$work/installed/tessellon"
    chmod 755 "$work/installed/tessellon"
    settings_bytes 0 0 15360 11520 0 0 0 0 >"$work/installed/TN.sav"
    chmod 644 "$work/installed/TN.sav"
    mkdir -p "$work/victim/b"
    mkdir -m 700 "$work/victim/runtime"
    cp "$program" "$work/victim/b/tessellon"
    chown -R "$victim:$victim" "$work/victim"
    mkdir -m 777 "$work/other"
    chown "$other:$other" "$work/other"
    : >"$work/heard"
    chmod 666 "$work/heard"
}

if [[ ${1:-} == --in-own-tmp ]]; then
    work=$2
    failure_shot=$3
    mount_an_own_tmp
    e2e_enter_display
    in_own_tmp
    exit 0
fi

e2e_main --before install_for_the_victim another_user_neither_stops_nor_hears "$@"
