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
sink_recording_pid=

# Runs a command until it succeeds or the seconds run out.
sound_server_retry() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

sound_server_answers() { pactl info; }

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
        # WirePlumber needs a session bus.
        export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
        dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
            >"$folder/dbus.log" 2>&1 &
        sound_server_pids+=($!)
        sound_server_retry 10 test -S "$XDG_RUNTIME_DIR/bus" || {
            echo "dbus-daemon did not start:" >&2
            cat "$folder/dbus.log" >&2
            return 1
        }
        local program
        for program in pipewire wireplumber pipewire-pulse; do
            HOME=$folder/home "$program" >"$folder/$program.log" 2>&1 &
            sound_server_pids+=($!)
        done
        ;;
    pulseaudio)
        HOME=$folder/home pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
            --load="module-null-sink sink_name=null" \
            --load="module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native" \
            >"$folder/pulseaudio.log" 2>&1 &
        sound_server_pids+=($!)
        ;;
    *)
        echo "no such sound server: $kind" >&2
        return 1
        ;;
    esac
    sound_server_retry 20 sound_server_answers || {
        echo "the $kind server does not answer:" >&2
        cat "$folder"/*.log >&2
        return 1
    }
    if [[ $kind == pipewire ]]; then
        pactl load-module module-null-sink sink_name=null >/dev/null || return 1
        # WirePlumber makes the new sink the default once it has seen it.
        sound_server_retry 20 sink_is_default || {
            echo "the null sink did not become the default" >&2
            return 1
        }
    fi
    sink_is_default || pactl set-default-sink null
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
    sound_server_retry 20 test -s "$file" || {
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
