#!/usr/bin/env bash
# What hostile sound files do to the real program: each file on timer 1 (7:30, no box), the
# program started at 7:29:58 (libfaketime) under Xvfb with SDL's disk driver. Prints for each
# file the seconds from 7:30 to the tone in the output (or how the program ended), the
# program's memory peak (VmHWM, the decoding child not counted), and the milliseconds from
# SIGTERM to the program's end, once after the alarm and once given 0.5 s after a start while
# the file decodes.
#   bench/hostile_sound.sh path/to/tessellon [folder for the files]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/tests/e2e/lib.sh"
output_rate=44100

if [[ "${1:-}" == --inside ]]; then
    e2e_inside "$2" "$2/failure.png"
    files=$3
    watch() { # seconds: polls the tone and the peak until it sounds or the program ends
        local deadline=$((SECONDS + $1)) status
        peak=0 tone=none
        while ((SECONDS < deadline)); do
            if ! kill -0 "$pid" 2>/dev/null; then
                status=0
                wait "$pid" || status=$?
                pid=
                tone="none, the program ended with status $status"
                return
            fi
            local now
            now=$(awk '$1 == "VmHWM:" { print $2 }' /proc/"$pid"/status 2>/dev/null || echo 0)
            ((now > peak)) && peak=$now
            if [[ -s $SDL_DISKAUDIOFILE && -n $(tone_heard "$SDL_DISKAUDIOFILE" 2 "$output_rate") ]]; then
                tone=$(awk -v us="$(($(microseconds) - boundary))" 'BEGIN { printf "%.2f s", us / 1e6 }')
                return
            fi
            sleep 0.05
        done
    }
    term() { # prints the milliseconds from SIGTERM to the end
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
    printf '%-22s %-42s %9s %12s %12s\n' file "tone after 7:30" "peak MB" "TERM ms" "TERM in dec."
    for file in "$files"/*; do
        write_alarm_settings "$work/TN.sav" "$file" 0
        rm -f "$SDL_DISKAUDIOFILE"
        boundary=$(($(microseconds) + 2000000))
        e2e_start_program_at '2026-03-09 07:29:58'
        watch 40
        after=$(term)
        e2e_start_program_at '2026-03-09 07:00:00'
        sleep 0.5
        during=$(term)
        printf '%-22s %-42s %9d %12s %12s\n' "$(basename "$file")" "$tone" $((peak / 1024)) \
            "$after" "$during"
    done
    exit 0
fi

program=$(realpath "${1:?usage: $0 path/to/tessellon [folder]}")
bash "$here/tools/ensure_packages.sh" sox libsox-fmt-all xvfb xdotool faketime libfaketime
e2e_prepare "$program"
files=${2:-$work/files}
if [[ -z ${2:-} ]]; then
    mkdir -p "$files"
    python3 -c "import struct;d=b'\x10\x20'*700;open('$files/rate2.wav','wb').write(b'RIFF'+struct.pack('<I',36+len(d))+b'WAVEfmt '+struct.pack('<IHHIIHH',16,1,1,2,4,2,16)+b'data'+struct.pack('<I',len(d))+d)"
    python3 -c "import struct;d=b'\x10\x20'*1400;open('$files/rate7_stereo.wav','wb').write(b'RIFF'+struct.pack('<I',36+len(d))+b'WAVEfmt '+struct.pack('<IHHIIHH',16,1,2,7,28,4,16)+b'data'+struct.pack('<I',len(d))+d)"
    sox -D -n -r 8000 -c 1 -b 16 "$files/silence_2h.flac" trim 0 7200
    sox -D -n -r 8000 -c 1 "$files/silence_2h.ogg" trim 0 7200
    sox -D -n -r 1000 -c 1 -b 8 "$files/tone_1khz.aiff" synth 1200 sine 100
    cp "$here/tests/fuzz/sound_corpus/long_song.mod" "$files/"
    "$here/build/make_test_wav" "$files/good_1s.wav" 1000 pcm16 440 44100
fi
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
e2e_run_inside "$0" "$files"
