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

# ---- inside the virtual display ----------------------------------------------------------------
if [[ "${1:-}" == --inside ]]; then
    e2e_inside "$2" "$3/e2e_alarm_failure.png"
    shots=$3

    # Byte offset of the first byte other than 0 in the audio output; nothing while it is all 0.
    first_sound_byte() {
        local differ
        differ=$(LC_ALL=C cmp "$SDL_DISKAUDIOFILE" /dev/zero 2>&1 || true)
        [[ $differ =~ differ:\ (char|byte)\ ([0-9]+) ]] && echo $((BASH_REMATCH[2] - 1))
        true
    }

    # Prints "yes" once the output file holds the given number of bytes.
    audio_bytes() { stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0; }
    holds_bytes() { (($(audio_bytes) >= $1)) && echo yes; }

    # Prints "peak crossings" for the left channel of the output, from a byte offset over a
    # number of bytes: the largest magnitude of a sample and how often the sign changes (a zero
    # sample keeps the sign before it).
    left_channel_shape() {
        od -An -v -t d2 -j "$1" -N "$2" "$SDL_DISKAUDIOFILE" | awk '
            { for (i = 1; i <= NF; ++i) if (++n % 2 == 1) {
                  s = $i; if (s < 0) a = -s; else a = s
                  if (a > peak) peak = a
                  sign = s > 0 ? 1 : (s < 0 ? -1 : sign_prev)
                  if (sign_prev != 0 && sign != sign_prev) ++crossings
                  sign_prev = sign } }
            END { print peak + 0, crossings + 0 }'
    }

    # Timers inside the program run on the faked clock too; the deadlines here on the real one.
    e2e_start_program_at '2026-03-09 07:29:58'
    deadline=$((SECONDS + 15))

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
    poll_until $((SECONDS + 10)) holds_bytes $((start + span)) >/dev/null ||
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

    # Return presses the box's OK button; the clock goes on without it.
    xdotool windowfocus --sync "$box" key Return
    poll_until $((SECONDS + 10)) box_gone >/dev/null || fail "the box stayed open after Return"
    kill -0 "$pid" 2>/dev/null || fail "the program ended when its box was closed"
    [[ $(shown_window 180 100) == "$clock" ]] ||
        fail "the clock window is gone after the box closed"
    echo "ok: the box closed and the clock still runs"

    e2e_signal_program KILL $((SECONDS + 10))
    cmp -s "$work/TN.sav" "$work/TN.sav.written" ||
        fail "TN.sav changed although nothing was changed"
    echo "ok: TN.sav is as it was written"
    exit 0
fi

# ---- outside: a fresh folder with TN.sav and the wave file, then the virtual display -----------
program=$(realpath "${1:?usage: $0 path/to/tessellon}")
build=${TESSELLON_BUILD_DIR:-$(dirname "$program")}
make_test_wav=$build/make_test_wav
e2e_require Xvfb xdotool xprop /usr/bin/import od cmp awk "$make_test_wav"
[[ -e $faketime_lib ]] || {
    echo "FAIL: libfaketime is missing (./test.sh installs it)" >&2
    exit 1
}
e2e_prepare "$program"

# A Japanese file name: TN.sav counts its bytes, not its characters.
wave=$work/アラーム.wav
"$make_test_wav" "$wave" "$tone_milliseconds" pcm16 "$tone_hertz" "$tone_rate"

write_alarm_settings "$work/TN.sav" "$wave"
cp "$work/TN.sav" "$work/TN.sav.written"

shots=$(shots_folder "${TESSELLON_BUILD_DIR:-$work}")
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
e2e_run_inside "$0" "$shots"
