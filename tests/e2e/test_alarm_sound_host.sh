#!/usr/bin/env bash
# The alarm plays in the program's sound host, and only while the sound is held: with timer 1
# on at 7:30 with a message and a 3-second wave file, the real program started at 7:29:58
# (libfaketime) runs a sound host (its child `tessellon --sound-host`) from the start, the minute
# before the alarm; the file's tone reaches the audio device (SDL's disk driver) while the
# program itself has loaded no SDL; and at 7:31, the first minute after the tone, the host is
# gone and reaped, and still no SDL is in the program. Then, once more, the host is killed while
# the tone plays: the program lives on and plays the whole tone again itself.
#
# Usage: bash test_alarm_sound_host.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

tone_hertz=440
tone_milliseconds=3000
output_rate=44100 # the mixer's output: signed 16-bit, two channels

the_host_plays_and_goes_after_the_alarm() {
    local host box
    e2e_start_program_at '2026-03-09 07:29:58'
    host=$(poll_until $((SECONDS + 15)) sound_host_of "$pid") ||
        fail "no sound host runs the minute before the alarm"
    box=$(poll_until $((SECONDS + 15)) message_box) || fail "no message box by 7:30"
    expect_tone_heard 20 "the alarm"
    [[ -z $(sdl_in "$pid") ]] || fail "the program loaded SDL itself: $(sdl_in "$pid")"
    echo "ok: the sound host $host played the tone ($milliseconds ms at" \
        "$(decihertz_text "$decihertz") Hz); the program has loaded no SDL"
    close_box "$box"
    # Reaped by the program: a zombie would still answer kill -0.
    poll_until $((SECONDS + 75)) process_gone "$host" >/dev/null ||
        fail "the sound host $host still runs at $(clock_text "$(faked_now)")"
    [[ -z $(sound_host_of "$pid") ]] || fail "another sound host runs after the alarm"
    [[ -z $(sdl_in "$pid") ]] || fail "the program loaded SDL itself: $(sdl_in "$pid")"
    echo "ok: at $(clock_text "$(faked_now)") the sound host is gone and reaped; no SDL in the" \
        "program"
    e2e_stop_program
    a_host_killed_while_playing_leaves_the_program_playing
}

a_host_killed_while_playing_leaves_the_program_playing() {
    local host box
    rm -f "$SDL_DISKAUDIOFILE"
    e2e_start_program_at '2026-03-09 07:29:58'
    host=$(poll_until $((SECONDS + 15)) sound_host_of "$pid") || fail "no sound host"
    box=$(poll_until $((SECONDS + 15)) message_box) || fail "no message box by 7:30"
    poll_until $((SECONDS + 15)) first_sound_byte >/dev/null || fail "the host played nothing"
    kill -KILL "$host"
    # The host's output ends mid-tone, with no quiet after it; the program's own device starts
    # the capture again with the whole tone.
    expect_tone_heard 20 "after the host was killed"
    kill -0 "$pid" 2>/dev/null || fail "the program ended with its sound host"
    [[ -n $(sdl_in "$pid") ]] || fail "the tone came, but not from the program"
    echo "ok: the host killed mid-tone, the program played the tone itself ($milliseconds ms at" \
        "$(decihertz_text "$decihertz") Hz) and lives on"
    close_box "$box"
    e2e_stop_program
}

# SDL's libraries mapped into a process, if any.
sdl_in() { grep -o 'libSDL2[^ ]*' /proc/"$1"/maps 2>/dev/null | sort -u | xargs; }
process_gone() { kill -0 "$1" 2>/dev/null || echo gone; }

put_alarm_in_settings() {
    make_tone_wav "$work/alarm.wav" "$tone_milliseconds" "$tone_hertz" 44100
    write_alarm_settings "$work/TN.sav" "$work/alarm.wav"
    capture_audio_to "$work/audio.raw"
}

e2e_main --before put_alarm_in_settings the_host_plays_and_goes_after_the_alarm "$@"
