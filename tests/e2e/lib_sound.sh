# shellcheck shell=bash
# The sound side of the end-to-end scripts (sourced by lib.sh): test tones to play, what SDL's
# disk driver writes for the audio device, and the tone in a raw recording, measured. The
# headless sound servers are sound_server.sh's, shared with the benchmarks.

# shellcheck source=tests/support/sound_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/sound_server.sh"

# Writes a 16-bit PCM wave file of a sine, half of full scale (make_test_wav, built beside the
# program).
make_tone_wav() { # file, milliseconds, hertz, sample rate
    local writer=${TESSELLON_BUILD_DIR:-$(dirname "$program")}/make_test_wav
    e2e_require "$writer"
    "$writer" "$1" "$2" pcm16 "$3" "$4"
}

# ---- the program's sound host -------------------------------------------------------------------

# The program plays its sounds in a child process of its own, `tessellon --sound-host`, while it
# holds a sound; that host decodes in its own child. Prints the host's process id, if one runs.
sound_host_of() { # program's process id
    local child
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        [[ $(tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null) == *' --sound-host '* ]] &&
            echo "$child"
    done
    true
}

# The children of a process (the host's: its decoding child, while a file decodes).
child_processes() { cat /proc/"$1"/task/*/children 2>/dev/null; }

# ---- the disk driver's capture ($SDL_DISKAUDIOFILE) ---------------------------------------------

# The program's audio goes to a file: SDL's disk driver, signed 16-bit in two channels at 44100
# frames a second.
capture_audio_to() { export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$1; }

# Byte offset of the first byte other than 0 in the capture; nothing while it is all 0.
first_sound_byte() {
    local differ
    differ=$(LC_ALL=C cmp "$SDL_DISKAUDIOFILE" /dev/zero 2>&1 || true)
    [[ $differ =~ differ:\ (char|byte)\ ([0-9]+) ]] && echo $((BASH_REMATCH[2] - 1))
    true
}

audio_bytes() { stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0; }
# Prints "yes" once the capture holds the given number of bytes.
holds_bytes() { (($(audio_bytes) >= $1)) && echo yes; }

# Prints "peak crossings" for the left channel of the capture, from a byte offset over a number
# of bytes: the largest magnitude of a sample and how often the sign changes (a zero sample
# keeps the sign before it).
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

# ---- a tone in a raw recording ------------------------------------------------------------------

# The loud stretch of a raw signed 16-bit recording of the given number of channels, from its
# left channel: prints "first last crossings samples gaps", the first and last sample louder than
# 1000, the sign changes between them (a zero keeps the sign before it), the samples read and
# how many samples between first and last lie in quiet gaps longer than a millisecond (a sine
# this loud is never that long below 1000; a server that falls behind under load leaves such
# gaps and then plays on); "-1 -1 0 samples 0" in silence.
loud_stretch() {
    local file=$1 channels=$2 rate=$3
    od -An -v -t d2 "$file" | awk -v channels="$channels" -v gap="$((rate / 1000))" '
        BEGIN { first = -1; last = -1 }
        { for (i = 1; i <= NF; ++i) {
              if (field++ % channels != 0) continue
              s = $i; a = s < 0 ? -s : s
              if (a > 1000) {
                  if (first < 0) first = n
                  else if (n - last - 1 > gap) gaps += n - last - 1
                  last = n; crossings = marked
              }
              if (first >= 0) {
                  sign = s > 0 ? 1 : (s < 0 ? -1 : previous)
                  if (previous != 0 && sign != previous) ++marked
                  previous = sign
              }
              ++n } }
        END { print first, last, crossings + 0, n + 0, gaps + 0 }'
}

# Prints "milliseconds decihertz gap_milliseconds" for a raw recording (path, channels, rate)
# once it holds a loud stretch and a fifth of a second of quiet after it: how long it sounded
# (its quiet gaps left out), its pitch in tenths of a hertz (two sign changes a period) and how
# long its gaps were.
tone_heard() {
    local file=$1 channels=$2 rate=$3 first last crossings samples gaps sounding
    read -r first last crossings samples gaps <<<"$(loud_stretch "$file" "$channels" "$rate")"
    ((first >= 0 && samples - last > rate / 5)) || return 0
    sounding=$((last - first + 1 - gaps))
    echo "$((sounding * 1000 / rate)) $((crossings * rate * 5 / sounding)) $((gaps * 1000 / rate))"
}

# Waits up to the given seconds for the disk driver's output to hold the tone of
# $tone_milliseconds at $tone_hertz and quiet after it; a tone of another length or pitch fails,
# named by what. Sets $milliseconds and $decihertz.
expect_tone_heard() { # seconds, what
    local heard
    heard=$(poll_until $((SECONDS + $1)) tone_heard "$SDL_DISKAUDIOFILE" 2 "$output_rate") ||
        fail "$2: no tone and quiet after it in the audio output"
    read -r milliseconds decihertz _ <<<"$heard"
    # The tone fades in and out over 10 ms each, partly below the loudness threshold.
    ((milliseconds >= tone_milliseconds - 20 && milliseconds <= tone_milliseconds + 5)) ||
        fail "$2: the tone lasts $milliseconds ms, not $tone_milliseconds"
    ((decihertz >= tone_hertz * 10 * 98 / 100 && decihertz <= tone_hertz * 10 * 102 / 100)) ||
        fail "$2: the tone is $(decihertz_text "$decihertz") Hz, not $tone_hertz"
}

# Tenths of a hertz as a number with one decimal.
decihertz_text() { echo "$(($1 / 10)).$(($1 % 10))"; }
