# shellcheck shell=bash
# A virtual X server of a script's own, for running the clock headless. The server picks a free
# display number itself (-displayfd), so runs side by side can never pick the same one, and
# -noreset keeps it from resetting when its last client disconnects, which would drop a client
# connecting in that instant (a program started right after another one ended).

# Starts Xvfb with the given screen (default 1024x768x24), its output in FOLDER/xvfb.log; returns
# once it accepts clients, with DISPLAY exported and the server's process id in $xvfb_pid.
start_virtual_display() {
    local folder=$1 screen=${2:-1024x768x24} number=
    rm -f "$folder/display.fifo"
    mkfifo "$folder/display.fifo"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" \
        3>"$folder/display.fifo" >"$folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The server writes its number once it listens; it closes the pipe unwritten if it fails.
    if ! read -r -t 60 number <"$folder/display.fifo" || [[ ! $number =~ ^[0-9]+$ ]]; then
        echo "Xvfb did not start:" >&2
        cat "$folder/xvfb.log" >&2
        kill "$xvfb_pid" 2>/dev/null
        return 1
    fi
    rm -f "$folder/display.fifo"
    export DISPLAY=:$number
}

stop_virtual_display() {
    [[ -n ${xvfb_pid:-} ]] || return 0
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}
