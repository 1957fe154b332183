# shellcheck shell=bash
# A headless sound server of a script's own, with a null sink whose monitor can be recorded, in
# a private runtime folder: a client started with the exported XDG_RUNTIME_DIR finds it where a
# desktop session's client finds its own (XDG_RUNTIME_DIR/pulse/native, and pipewire-0 for
# PipeWire), so nothing tells the client which server to use. Sourced by the end-to-end scripts
# and the benchmarks.
#
#   start_sound_server pipewire|pulseaudio FOLDER   the server's files and logs stay in FOLDER
#   start_sink_recording FILE                       the sink's sound as raw 16-bit mono
#   stop_sink_recording; stop_sound_server

sink_recording_rate=48000 # PipeWire's own rate; PulseAudio converts to it for the recording

# The packages the servers and the recorder come in.
sound_server_packages=(dbus pipewire pipewire-pulse wireplumber pulseaudio pulseaudio-utils)

sound_server_pids=()
started_pid=
sink_recording_pid=

# How long a server may take to come up. Each comes up in well under a second at rest and in a
# few seconds on a loaded two-core machine; the deadline only catches one that never will, and
# the polls end as soon as it is up.
sound_server_deadline=90

# Runs a command until it succeeds; fails once the deadline passes or the process given by its
# id has ended (a server that failed to start, whose log then says why).
sound_server_wait_for() { # process id, command...
    local pid=$1 deadline=$((SECONDS + sound_server_deadline))
    shift
    until "$@" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Starts a server in the background, its output in FOLDER/NAME.log and its process id in
# $started_pid, and returns once the readiness check (a command) succeeds. Each server waits for
# the one before it: a client started before its server answers gives up (WirePlumber started
# beside PipeWire on two busy cores reached for PipeWire's socket before PipeWire had made it,
# ended, and no sink ever became the default).
sound_server_start() { # folder, readiness check, program, arguments...
    local folder=$1 ready=$2 name=$3
    shift 2
    HOME=$folder/home "$@" >"$folder/$name.log" 2>&1 &
    started_pid=$!
    sound_server_pids+=("$started_pid")
    sound_server_wait_for "$started_pid" "$ready" || {
        if kill -0 "$started_pid" 2>/dev/null; then
            echo "$name did not become ready in $sound_server_deadline s:" >&2
        else
            echo "$name ended while starting:" >&2
        fi
        cat "$folder/$name.log" >&2
        return 1
    }
}

# The readiness of each server: PipeWire answers on its socket, WirePlumber has published the
# metadata that holds the default sink, a PulseAudio server (pipewire-pulse or PulseAudio
# itself) answers its clients.
pipewire_answers() { pw-cli info 0; }
wireplumber_ready() { pw-cli ls Metadata | grep -q 'metadata.name = "default"'; }
sound_server_answers() { pactl info; }

# A session bus at the given address; dbus-daemon writes the address once it listens, and
# closes the pipe unwritten if it fails.
start_session_bus() { # folder, address
    local folder=$1 address=$2 written=
    rm -f "$folder/bus.fifo"
    mkfifo "$folder/bus.fifo"
    dbus-daemon --session --address="$address" --nofork --nopidfile --print-address=3 \
        3>"$folder/bus.fifo" >"$folder/dbus.log" 2>&1 &
    sound_server_pids+=($!)
    read -r -t "$sound_server_deadline" written <"$folder/bus.fifo" || true
    rm -f "$folder/bus.fifo"
    [[ $written == "$address"* ]] || {
        echo "dbus-daemon did not start:" >&2
        cat "$folder/dbus.log" >&2
        return 1
    }
}

start_sound_server() {
    local kind=$1 folder=$2
    mkdir -p "$folder/home"
    export XDG_RUNTIME_DIR=$folder/run
    # Made here, not by the servers: a PulseAudio client (pactl, asking whether the server is
    # up) makes XDG_RUNTIME_DIR/pulse too, and pipewire-pulse gives up when that happens between
    # its own look and its mkdir.
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse"
    unset PULSE_SERVER PIPEWIRE_REMOTE
    # The servers keep their state under HOME; the user's own stays untouched.
    case $kind in
    pipewire)
        # WirePlumber needs a session bus; WirePlumber and pipewire-pulse need PipeWire.
        export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
        local wireplumber_pid
        start_session_bus "$folder" "$DBUS_SESSION_BUS_ADDRESS" &&
            sound_server_start "$folder" pipewire_answers pipewire &&
            sound_server_start "$folder" wireplumber_ready wireplumber &&
            wireplumber_pid=$started_pid &&
            sound_server_start "$folder" sound_server_answers pipewire-pulse || return 1
        pactl load-module module-null-sink sink_name=null >/dev/null || return 1
        # WirePlumber makes the new sink the default once it has seen it.
        sound_server_wait_for "$wireplumber_pid" sink_is_default || {
            echo "the null sink did not become the default:" >&2
            cat "$folder/wireplumber.log" >&2
            return 1
        }
        ;;
    pulseaudio)
        local socket=$XDG_RUNTIME_DIR/pulse/native
        sound_server_start "$folder" sound_server_answers pulseaudio -n --daemonize=no \
            --exit-idle-time=-1 --use-pid-file=no --load="module-null-sink sink_name=null" \
            --load="module-native-protocol-unix auth-anonymous=1 socket=$socket" || return 1
        sink_is_default || pactl set-default-sink null
        ;;
    *)
        echo "no such sound server: $kind" >&2
        return 1
        ;;
    esac
}

sink_is_default() { [[ $(pactl get-default-sink 2>/dev/null) == null ]]; }

# The recording starts with the sink's first data: an idle null sink on PulseAudio delays the
# first sound played into it by about two seconds unless something already records it.
start_sink_recording() {
    local file=$1
    : >"$file"
    parec -d null.monitor --raw --format=s16le --rate="$sink_recording_rate" --channels=1 \
        --latency-msec=10 >"$file" 2>"$file.log" &
    sink_recording_pid=$!
    sound_server_wait_for "$sink_recording_pid" test -s "$file" || {
        echo "the sink's monitor gives no data:" >&2
        cat "$file.log" >&2
        return 1
    }
}

stop_sink_recording() {
    [[ -n $sink_recording_pid ]] || return 0
    kill "$sink_recording_pid" 2>/dev/null || true
    wait "$sink_recording_pid" 2>/dev/null || true
    sink_recording_pid=
}

stop_sound_server() {
    local index
    stop_sink_recording
    # The last started first: the clients before the server, the bus last. One that has
    # ended already (a failed start) must not stop the others from being ended.
    for ((index = ${#sound_server_pids[@]} - 1; index >= 0; --index)); do
        kill "${sound_server_pids[index]}" 2>/dev/null || true
        wait "${sound_server_pids[index]}" 2>/dev/null || true
    done
    sound_server_pids=()
    true
}
