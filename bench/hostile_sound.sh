#!/usr/bin/env bash
# What hostile sound files do to the real program: each file on timer 1 (7:30, no box), the
# program started at 7:29:58 (libfaketime) under Xvfb with SDL's disk driver. Prints for each
# file the seconds from 7:30 until the output holds the whole tone and a fifth of a second of
# quiet after it (about 0.8 s after the tone begins; or how the program ended), the memory peak
# (VmHWM) of the program and of its sound host together (the host's decoding child not
# counted), and the milliseconds from SIGTERM to the program's end, once after the alarm and
# once given 0.5 s after a start while the file decodes. A good one-second wave file stands
# first for comparison.
#
# Usage: bench/hostile_sound.sh path/to/tessellon
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/tests/e2e/lib.sh"
output_rate=44100

report_each_file() {
    local file tone peak after during
    printf '%-22s %-42s %9s %12s %12s\n' file "tone after 7:30" "peak MB" "TERM ms" "TERM in dec."
    for file in "$work"/files/*; do
        write_alarm_settings "$work/TN.sav" "$file" 0
        rm -f "$SDL_DISKAUDIOFILE"
        boundary=$(($(microseconds) + 2000000))
        e2e_start_program_at '2026-03-09 07:29:58'
        watch_alarm 40
        after=$(terminate)
        e2e_start_program_at '2026-03-09 07:29:30' # due within a minute: decoded at once
        sleep 0.5
        during=$(terminate)
        printf '%-22s %-42s %9d %12s %12s\n' "$(basename "$file")" "$tone" $((peak / 1024)) \
            "$after" "$during"
    done
}

# Polls the output and the memory peak until the tone has sounded or the program ends; sets
# $tone and $peak.
watch_alarm() {
    local deadline=$((SECONDS + $1)) status now process
    peak=0 tone=none
    while ((SECONDS < deadline)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            pid=
            tone="none, the program ended with status $status"
            return
        fi
        now=0
        for process in "$pid" $(sound_host_of "$pid"); do
            now=$((now + $(awk '$1 == "VmHWM:" { print $2 }' /proc/"$process"/status 2>/dev/null || echo 0)))
        done
        ((now > peak)) && peak=$now
        if [[ -s $SDL_DISKAUDIOFILE && -n $(tone_heard "$SDL_DISKAUDIOFILE" 2 "$output_rate") ]]; then
            tone=$(awk -v us="$(($(microseconds) - boundary))" 'BEGIN { printf "%.2f s", us / 1e6 }')
            return
        fi
        sleep 0.05
    done
}

# Prints the milliseconds from SIGTERM to the program's end.
terminate() {
    [[ -n $pid ]] || {
        echo "-"
        return
    }
    local sent
    sent=$(microseconds)
    kill -TERM "$pid"
    e2e_wait_for_exit $((SECONDS + 30)) || {
        echo "over 30000"
        return
    }
    echo $((($(microseconds) - sent) / 1000))
}

make_files() {
    bash "$here/tools/ensure_packages.sh" sox libsox-fmt-all faketime libfaketime
    local files=$work/files
    mkdir -p "$files"
    make_tone_wav "$files/a_good_1s.wav" 1000 440 44100
    python3 -c "import struct;d=b'\x10\x20'*700;open('$files/rate2.wav','wb').write(b'RIFF'+struct.pack('<I',36+len(d))+b'WAVEfmt '+struct.pack('<IHHIIHH',16,1,1,2,4,2,16)+b'data'+struct.pack('<I',len(d))+d)"
    python3 -c "import struct;d=b'\x10\x20'*1400;open('$files/rate7_stereo.wav','wb').write(b'RIFF'+struct.pack('<I',36+len(d))+b'WAVEfmt '+struct.pack('<IHHIIHH',16,1,2,7,28,4,16)+b'data'+struct.pack('<I',len(d))+d)"
    sox -D -n -r 8000 -c 1 -b 16 "$files/silence_2h.flac" trim 0 7200
    sox -D -n -r 8000 -c 1 "$files/silence_2h.ogg" trim 0 7200
    sox -D -n -r 1000 -c 1 -b 8 "$files/tone_1khz.aiff" synth 1200 sine 100
    cp "$here/tests/fuzz/sound_corpus/long_song.mod" "$files/"
    capture_audio_to "$work/audio.raw"
}

e2e_main --before make_files --bare-display report_each_file "$@"
