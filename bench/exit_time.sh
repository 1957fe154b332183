#!/usr/bin/env bash
# How long the real program outlives End and SIGTERM, with sound through a headless sound server
# (tests/support/sound_server.sh), under openbox: milliseconds from End's click (or the signal)
# to the process's end, for a clock at rest, one playing a 20 s alarm,
# and one whose device is closing after a short alarm (the close can take 1.5 s on PulseAudio);
# where a sound host ran (the program's child that plays, while it holds a sound), "/N" adds
# the milliseconds to the host's end.
# The program runs on the real clock, in a time zone where the alarm is due two seconds after
# the start.
#
# Usage: bench/exit_time.sh path/to/tessellon [pulseaudio|pipewire] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export TESSELLON_DESKTOP=${TESSELLON_DESKTOP:-openbox}
# shellcheck source=tests/e2e/lib.sh
source "$here/tests/e2e/lib.sh"

report_exit_times() {
    local runs=${2:-3} how state wave line run
    start_sink_recording "$work/sink.raw" || fail "the sink cannot be recorded"
    printf '%-22s %s\n' case "milliseconds to the process's end, each run"
    for how in end term; do
        for state in rest playing closing; do
            wave=$work/long.wav
            [[ $state == closing ]] && wave=$work/short.wav
            line=
            for ((run = 1; run <= runs; ++run)); do
                line+=" $(measure "$how" "$wave" "$state")"
            done
            printf '%-22s %s\n' "$how, $state" "$line"
        done
    done
    stop_sink_recording
}

# A POSIX time zone in which the real time now is the given local time: the program runs on the
# real clock, without libfaketime (which itself adds about 200 ms to any exit).
zone_where_it_is() {
    local wanted now offset
    wanted=$(date -u -d "1970-01-01 $1" +%s)
    now=$(($(date -u +%s) % 86400))
    offset=$(((now - wanted + 86400) % 86400))
    printf 'ALM+%02d:%02d:%02d' $((offset / 3600)) $((offset / 60 % 60)) $((offset % 60))
}

loud_at_sink() { # prints yes once the recording has a loud sample past byte $2
    local first
    read -r first _ <<<"$(tail -c +"$2" "$1" | loud_stretch /dev/stdin 1 48000)"
    ((first >= 0)) && echo yes
}

# $1 how to end (end|term), $2 the wave, $3 what to wait for first (rest|playing|closing)
measure() {
    write_alarm_settings "$work/TN.sav" "$2" 0
    local from clock cx cy px py sent ended host status=0
    from=$(($(stat -c %s "$work/sink.raw") + 1))
    e2e_start_program TZ="$(zone_where_it_is 07:29:58)"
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
    host=$(sound_host_of "$pid")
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
    # wait returns as the process ends (kill -0 would go on seeing it until it is reaped).
    wait "$pid" || status=$?
    ended=$((($(microseconds) - sent) / 1000))
    pid=
    ((status == 0)) || ended+="(status $status)"
    if [[ -n $host ]]; then
        while kill -0 "$host" 2>/dev/null; do
            sleep 0.005
        done
        ended+="/$((($(microseconds) - sent) / 1000))"
    fi
    echo "$ended"
}

start_server_and_make_waves() {
    bash "$here/tools/ensure_packages.sh" "${sound_server_packages[@]}"
    make_tone_wav "$work/long.wav" 20000 440 44100
    make_tone_wav "$work/short.wav" 300 440 44100
    e2e_on_exit stop_sound_server
    start_sound_server "${1:-pulseaudio}" "$work/sound" >/dev/null || exit 1
    unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE
}

e2e_main --before start_server_and_make_waves report_exit_times "$@"
