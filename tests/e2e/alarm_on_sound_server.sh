# shellcheck shell=bash
# An alarm heard through a real sound server: a headless PipeWire (with its PulseAudio server and
# WirePlumber, the Debian 12 desktop's) or PulseAudio, started here in a private runtime folder
# with a null sink. The real program, started at 7:29:58 (libfaketime) with timer 1 on at 7:30
# and SDL_AUDIODRIVER unset, finds the server as a desktop's program does, shows the box
# "Timer(1): 7時30分", and the tone recorded from the sink's monitor has the file's pitch and
# length. The test_alarm_<server>.sh scripts source this one with the server's name first:
#   source alarm_on_sound_server.sh pipewire|pulseaudio path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Converted twice on its way (22050 to the mixer's 44100, then to the sink's rate): the
# pitch may be off by the resampling, not by more.
tone_hertz=440
tone_rate=22050
tone_milliseconds=3000
rate=$sink_recording_rate

alarm_heard_at_the_sink() {
    local recording=$work/sink.raw
    start_sink_recording "$recording" || fail "the sink cannot be recorded"
    e2e_start_program_at '2026-03-09 07:29:58'
    local deadline=$((SECONDS + 15))
    poll_until "$deadline" shown_window 180 100 >/dev/null || fail "the clock window did not appear"
    box=$(poll_until "$deadline" message_box) ||
        fail "no message box titled Tessellon by 7:30 (shown windows: $(shown_windows | xargs))"
    echo "ok: the box is open"

    heard=$(poll_until $((SECONDS + 20)) tone_heard "$recording" 1 "$rate") ||
        fail "no tone and quiet after it at the sink ($(stat -c %s "$recording") bytes recorded)"
    read -r milliseconds decihertz gap <<<"$heard"
    # A real server or its recorder under load may drop a few fragments (seen: 2818 ms on a
    # loaded machine): a tenth either way, which still tells the whole file from a part of it
    # or from the built-in tone.
    ((milliseconds >= tone_milliseconds * 9 / 10 && milliseconds <= tone_milliseconds * 11 / 10)) ||
        fail "the tone at the sink lasts $milliseconds ms, not $tone_milliseconds"
    ((decihertz >= tone_hertz * 10 * 98 / 100 && decihertz <= tone_hertz * 10 * 102 / 100)) ||
        fail "the tone at the sink is $(decihertz_text "$decihertz") Hz, not $tone_hertz"
    echo "ok: the sink heard $milliseconds ms at $(decihertz_text "$decihertz") Hz" \
        "(quiet gaps inside: $gap ms)"

    close_box "$box"
    e2e_stop_program
}

# The sound server, TN.sav and the wave file.
start_server_and_put_alarm() {
    bash "$source_root/tools/ensure_packages.sh" "${sound_server_packages[@]}"
    e2e_require pactl parec
    local wave=$work/alarm.wav
    make_tone_wav "$wave" "$tone_milliseconds" "$tone_hertz" "$tone_rate"
    write_alarm_settings "$work/TN.sav" "$wave"

    e2e_on_exit stop_sound_server
    start_sound_server "$server" "$work/sound" || exit 1
    echo "ok: $(pactl info | grep '^Server Name') runs with the sink $(pactl get-default-sink)"
    # As on a desktop: the program finds the server by itself.
    unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE
}

server=${1:?usage: source alarm_on_sound_server.sh pipewire|pulseaudio path/to/tessellon}
shift
e2e_main --before start_server_and_put_alarm alarm_heard_at_the_sink "$@"
