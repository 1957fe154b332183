#!/usr/bin/env bash
# An alarm on the real program under Xvfb: with timer 1 on at 7:30 with a message and a wave
# file in TN.sav, the program started at 7:29:58 (libfaketime) shows the box "Timer(1): 7時30分"
# titled Tessellon and sends the file's tone to the audio device (SDL's disk driver). Closing the
# box leaves the clock running; an alarm is no change, so TN.sav is as it was when the program is
# killed.
#
# Usage: bash test_alarm.sh path/to/tessellon
# The screenshot of the open box is kept as e2e_alarm.png in $TESSELLON_BUILD_DIR (if set).
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# The tone: 440 Hz, half of full scale, at a rate the mixer has to convert to its 44100 Hz.
tone_hertz=440
tone_rate=22050
tone_milliseconds=3000
output_frame_bytes=4 # the mixer's output: signed 16-bit, two channels, 44100 frames a second
output_rate=44100

alarm_shows_box_and_sounds() {
    # Timers inside the program run on the faked clock too; the deadlines here on the real one.
    e2e_start_program_at '2026-03-09 07:29:58'
    local deadline=$((SECONDS + 15))

    clock=$(poll_until "$deadline" shown_window 180 100) || fail "the clock window did not appear"
    echo "ok: the clock is shown"
    box=$(poll_until "$deadline" message_box) ||
        fail "no message box titled Tessellon by 7:30 (shown windows: $(shown_windows | xargs))"
    read -r _ _ box_width box_height <<<"$(geometry "$box")"
    echo "ok: a message box titled Tessellon is open, $box_width x $box_height pixels"

    # The tone, from its first sound: half a second of it, sine-shaped at its pitch.
    start=$(poll_until "$deadline" first_sound_byte) ||
        fail "the audio output stayed silent ($(audio_bytes) bytes of zeros)"
    start=$((start / output_frame_bytes * output_frame_bytes))
    span=$((output_rate * output_frame_bytes / 2))
    poll holds_bytes $((start + span)) >/dev/null ||
        fail "the audio output did not grow by half a second after the tone began"
    read -r peak crossings <<<"$(left_channel_shape "$start" "$span")"
    # A 440 Hz sine changes sign 440 times in half a second; half of full scale peaks at 16383.
    ((crossings >= tone_hertz - 4 && crossings <= tone_hertz + 4)) ||
        fail "the output changes sign $crossings times in half a second, not about $tone_hertz"
    ((peak >= 12000 && peak <= 16500)) ||
        fail "the loudest output sample is $peak, not about 16383"
    echo "ok: the tone reached the audio output after $((start / output_frame_bytes)) frames" \
        "of zeros (peak $peak, $crossings sign changes in 0.5 s)"

    screenshot "$shots/e2e_alarm.png" "$box" || fail "no screenshot"
    echo "ok: screenshot of the open box in $shots/e2e_alarm.png"

    # The clock goes on without the box.
    close_box "$box"
    kill -0 "$pid" 2>/dev/null || fail "the program ended when its box was closed"
    [[ $(shown_window 180 100) == "$clock" ]] ||
        fail "the clock window is gone after the box closed"
    echo "ok: the box closed and the clock still runs"

    e2e_signal_program KILL $((SECONDS + 10))
    cmp -s "$work/TN.sav" "$work/TN.sav.written" ||
        fail "TN.sav changed although nothing was changed"
    echo "ok: TN.sav is as it was written"
}

# TN.sav with the alarm and its wave file, under a Japanese name: TN.sav counts its bytes, not
# its characters.
put_alarm_in_settings() {
    local wave=$work/アラーム.wav
    make_tone_wav "$wave" "$tone_milliseconds" "$tone_hertz" "$tone_rate"
    write_alarm_settings "$work/TN.sav" "$wave"
    cp "$work/TN.sav" "$work/TN.sav.written"
    capture_audio_to "$work/audio.raw"
}

e2e_main --before put_alarm_in_settings alarm_shows_box_and_sounds "$@"
