#!/usr/bin/env bash
# How long the real program outlives End and SIGTERM, with sound through a headless sound server
# (tests/support/sound_server.sh), under openbox: milliseconds from End's click (or the signal)
# to the window's going and to the process's end, for a clock at rest, one playing a 20 s alarm,
# and one whose device is closing after a short alarm (the close can take 1.5 s on PulseAudio).
# The program runs under libfaketime, which itself adds about 200 ms to any exit.
#
# Usage: bench/exit_time.sh path/to/tessellon [pulseaudio|pipewire] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export TESSELLON_DESKTOP=${TESSELLON_DESKTOP:-openbox}
# shellcheck source=tests/e2e/lib.sh
source "$here/tests/e2e/lib.sh"

report_exit_times() {
    local runs=${2:-3} how state wave line run gone ended
    start_sink_recording "$work/sink.raw" || fail "the sink cannot be recorded"
    printf '%-34s %s\n' case "window gone ms / process ended ms, each run"
    for how in end term; do
        for state in rest playing closing; do
            wave=$work/long.wav
            [[ $state == closing ]] && wave=$work/short.wav
            line=
            for ((run = 1; run <= runs; ++run)); do
                read -r gone ended <<<"$(measure "$how" "$wave" "$state")"
                line+=" $gone/$ended"
            done
            printf '%-34s %s\n' "$how, $state" "$line"
        done
    done
    stop_sink_recording
}

window_gone() { [[ -z $(shown_window 180 100) ]] && echo yes; }

loud_at_sink() { # prints yes once the recording has a loud sample past byte $2
    local first
    read -r first _ <<<"$(tail -c +"$2" "$1" | loud_stretch /dev/stdin 1 48000)"
    ((first >= 0)) && echo yes
}

# $1 how to end (end|term), $2 the wave, $3 what to wait for first (rest|playing|closing)
measure() {
    write_alarm_settings "$work/TN.sav" "$2" 0
    local from clock cx cy px py sent gone=- ended status=0
    from=$(($(stat -c %s "$work/sink.raw") + 1))
    e2e_start_program_at '2026-03-09 07:29:58'
    clock=$(poll_until $((SECONDS + 15)) shown_window 180 100) || fail "no clock"
    case $3 in
    rest) sleep 1 ;;
    playing)
        poll_until $((SECONDS + 15)) loud_at_sink "$work/sink.raw" "$from" >/dev/null ||
            fail "no sound at the sink"
        sleep 0.5
        ;;
    closing) # the 0.3 s tone, then two quiet checks of the device
        poll_until $((SECONDS + 15)) loud_at_sink "$work/sink.raw" "$from" >/dev/null ||
            fail "no sound at the sink"
        sleep 1.2
        ;;
    esac
    if [[ $1 == end ]]; then
        read -r cx cy _ _ <<<"$(geometry "$clock")"
        panel_command $((cx + 90)) $((cy + 50))
        read -r px py _ _ <<<"$(geometry "$panel")"
        xdotool mousemove $((px + 72)) $((py + 95))
        sleep 0.1
        sent=$(microseconds)
        xdotool click 1
    else
        sent=$(microseconds)
        kill -TERM "$pid"
    fi
    while kill -0 "$pid" 2>/dev/null; do
        [[ $gone == - && -n $(window_gone) ]] && gone=$((($(microseconds) - sent) / 1000))
        sleep 0.01
    done
    ended=$((($(microseconds) - sent) / 1000))
    wait "$pid" || status=$?
    pid=
    ((status == 0)) || ended+="(status $status)"
    echo "$gone $ended"
}

start_server_and_make_waves() {
    bash "$here/tools/ensure_packages.sh" faketime libfaketime "${sound_server_packages[@]}"
    make_tone_wav "$work/long.wav" 20000 440 44100
    make_tone_wav "$work/short.wav" 300 440 44100
    e2e_on_exit stop_sound_server
    start_sound_server "${1:-pulseaudio}" "$work/sound" >/dev/null || exit 1
    unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE
}

e2e_main --before start_server_and_make_waves report_exit_times "$@"
