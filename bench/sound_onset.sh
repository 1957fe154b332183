#!/usr/bin/env bash
# Sound onset: from an alarm's minute boundary to the first loud sample at a headless sound
# server's null sink, for the first alarm after start (7:30) and a later one (7:31), over
# several runs of the real program under libfaketime; and, to split the figure, from the
# player's first command to the sink alone (bench/sound_call_probe, no tick).
#   bench/sound_onset.sh [pipewire|pulseaudio|both] [runs] [build folder]
#                                                     (default both, 5 runs, build/)
# Each run takes a little over a minute a server. Prints milliseconds: median, min and max.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
servers=${1:-both}
runs=${2:-5}
build=$(cd "${3:-$here/build}" && pwd)
[[ $servers == both ]] && servers="pipewire pulseaudio"
# The alarm settings, the virtual display and the sound servers.
# shellcheck source=tests/e2e/lib.sh
source "$here/tests/e2e/lib.sh"
bash "$here/tools/ensure_packages.sh" xvfb faketime libfaketime "${sound_server_packages[@]}"

work=$(mktemp -d)
program_pid=
# Everything is cleaned up, even what has ended already.
trap 'set +e; [[ -z $program_pid ]] || kill "$program_pid" 2>/dev/null; stop_sound_server
      stop_virtual_display; rm -rf "$work"' EXIT
start_virtual_display "$work"
unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE
wave=$work/alarm.wav
"$build/make_test_wav" "$wave" 1000 pcm16 440 44100

now_ns() { date +%s%N; }

# Records the sink in the background until COUNT sounds have begun (or SECONDS pass); their
# onsets go to FILE.
record_onsets() {
    local file=$1 count=$2 seconds=$3
    rm -f "$file.ready"
    parec -d null.monitor --raw --format=s16le --rate="$sink_recording_rate" --channels=1 \
        --latency-msec=10 2>/dev/null |
        "$build/bench/sink_onset" "$sink_recording_rate" "$file.ready" "$count" "$seconds" \
            >"$file" &
    recorder_pid=$!
    local deadline=$((SECONDS + 10))
    until [[ -e $file.ready ]]; do
        ((SECONDS < deadline)) || {
            echo "the sink gives no data" >&2
            return 1
        }
        sleep 0.01
    done
}

# Milliseconds from each moment (lines of $1) to each onset (lines of $2).
differences() {
    paste "$1" "$2" | awk 'NF == 2 { printf "%.1f\n", ($2 - $1) / 1e6 }'
}

summary() { # label, file of milliseconds
    sort -n "$2" | awk -v label="$1" '
        { v[NR] = $1 }
        END {
            if (NR == 0) { printf "%-34s no sound reached the sink\n", label; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-34s median %6.1f ms   min %6.1f   max %6.1f   (%d)\n",
                   label, m, v[1], v[NR], NR }'
}

fake_boundary=$(TZ=UTC date -d '2026-03-09 07:30:00' +%s)
for server in $servers; do
    start_sound_server "$server" "$work/$server"
    driver=$(pactl info | sed -n 's/^Server Name: //p')
    : >"$work/first" && : >"$work/later"
    for ((run = 1; run <= runs; ++run)); do
        folder=$work/$server-$run
        mkdir -p "$folder"
        cp "$build/tessellon" "$folder/"
        write_alarm_settings "$folder/TN.sav" "$wave" 0 1
        # The boundary 3 to 4 s from now in real time (at a random phase of whatever timer the
        # program ticks by): the fake clock runs at real speed, offset so that it shows 7:30:00
        # exactly then.
        boundary=$(($(now_ns) + 3000000000 + RANDOM % 1000 * 1000000))
        offset_ns=$((fake_boundary * 1000000000 - boundary))
        offset=$(awk -v ns="$offset_ns" 'BEGIN { printf "%+.9f", ns / 1e9 }')
        printf '%s\n%s\n' "$boundary" "$((boundary + 60000000000))" >"$folder/moments"
        record_onsets "$folder/onsets" 2 75
        (cd "$folder" && TZ=UTC LD_PRELOAD=$faketime_lib FAKETIME=$offset \
            QT_QPA_PLATFORM=xcb exec ./tessellon >"$folder/output" 2>&1) &
        program_pid=$!
        wait "$recorder_pid" || true
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        program_pid=
        differences "$folder/moments" "$folder/onsets" >"$folder/ms"
        sed -n 1p "$folder/ms" >>"$work/first"
        sed -n 2p "$folder/ms" >>"$work/later"
    done

    record_onsets "$work/probe_onsets" "$((runs * 2))" $((runs * 2 * 2 + 15))
    "$build/bench/sound_call_probe" "$wave" $((runs * 2)) 2000 >"$work/probe_calls"
    wait "$recorder_pid" || true
    differences "$work/probe_calls" "$work/probe_onsets" >"$work/probe"
    stop_sound_server

    echo "$server ($driver):"
    summary "  boundary to sink, first alarm" "$work/first"
    summary "  boundary to sink, later alarm" "$work/later"
    summary "  player's commands to sink" "$work/probe"
done
