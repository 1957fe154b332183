#!/usr/bin/env bash
# An alarm whose file cannot be played is still heard: with timer 1 on at 7:30 with a message,
# and its row naming a missing file, an empty file or a text file renamed .wav, the real program
# started at 7:29:58 (libfaketime) shows the box "Timer(1): 7時30分" and sends the built-in tone
# (880 Hz, 600 ms) to the audio device (SDL's disk driver). One program run each.
#
# Usage: bash test_alarm_fallback_tone.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

tone_hertz=880
tone_milliseconds=600
output_rate=44100 # the mixer's output: signed 16-bit, two channels

unplayable_files_sound_the_built_in_tone() {
    local case
    for case in missing empty text; do
        rm -f "$work/audio.raw"
        cp "$work/TN.sav.$case" "$work/TN.sav"
        e2e_start_program_at '2026-03-09 07:29:58'
        box=$(poll_until $((SECONDS + 15)) message_box) || fail "$case file: no message box by 7:30"
        expect_tone_heard 15 "$case file"
        echo "ok: $case file: the box is open and the tone sounded, $milliseconds ms at" \
            "$(decihertz_text "$decihertz") Hz"
        close_box "$box"
        e2e_stop_program
    done
}

# A settings file for each case.
name_unplayable_files() {
    : >"$work/empty.wav"
    printf 'Alarm at seven.\r\n%.0s' {1..40} >"$work/notes.wav"
    write_alarm_settings "$work/TN.sav.missing" "$work/moved away.wav"
    write_alarm_settings "$work/TN.sav.empty" "$work/empty.wav"
    write_alarm_settings "$work/TN.sav.text" "$work/notes.wav"
    capture_audio_to "$work/audio.raw"
}

e2e_main --before name_unplayable_files unplayable_files_sound_the_built_in_tone "$@"
