#!/usr/bin/env bash
# An alarm on the real program under Xvfb: with timer 1 on at 7:30 with a message and a wave
# file in TN.sav, the program started at 7:29:58 (libfaketime) shows the box "Timer(1): 7時30分"
# titled Tessellon and sends the file's tone to the audio device (SDL's disk driver). Closing the
# box leaves the clock running, and ending the program without End leaves TN.sav as it was.
#
# Usage: bash test_alarm.sh path/to/tessellon
# The screenshot of the open box is kept as e2e_alarm.png in $TESSELLON_BUILD_DIR (if set).
set -euo pipefail

# The tone: 440 Hz, half of full scale, at a rate the mixer has to convert to its 44100 Hz.
tone_hertz=440
tone_rate=22050
tone_milliseconds=3000
output_frame_bytes=4 # the mixer's output: signed 16-bit, two channels, 44100 frames a second
output_rate=44100

# ---- inside the virtual display ----------------------------------------------------------------
if [[ "${1:-}" == --inside ]]; then
    work=$2
    shots=$3
    cd "$work" # whatever the program leaves in its working folder goes with the rest
    export QT_QPA_PLATFORM=xcb
    imagemagick=/usr/bin # ImageMagick's own import, not a stand-in on the PATH

    # The X server, for the outside to stop should a signal end xvfb-run before it can.
    xvfb_pid=$(tr -d " \n" <"/tmp/.X${DISPLAY#:}-lock" 2>/dev/null || true)
    tr "\0" " " 2>/dev/null <"/proc/$xvfb_pid/cmdline" | grep -qF -- "-auth $work/Xauthority" &&
        echo "$xvfb_pid" >"$work/display.pid"
    pid=
    stop_program() {
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            pid=
            rm -f "$work/program.pid"
        fi
    }
    trap stop_program EXIT
    trap 'exit 1' HUP INT TERM

    fail() {
        echo "FAIL: $*" >&2
        if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
            local rc=0
            wait "$pid" || rc=$?
            pid=
            echo "The program had ended, with status $rc." >&2
        fi
        "$imagemagick/import" -window root "$shots/e2e_alarm_failure.png" 2>/dev/null || true
        echo "program output:" >&2
        cat "$work/output" >&2 || true
        exit 1
    }

    # Retries a command until it prints something, the deadline (seconds since the start of this
    # script) passes or the program ends; prints that.
    poll_until() {
        local deadline=$1 out
        shift
        while ((SECONDS < deadline)); do
            out=$("$@" || true)
            if [[ -n $out ]]; then
                echo "$out"
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || return 1
            sleep 0.1
        done
        return 1
    }

    geometry() { # window id -> "x y width height"
        local X Y WIDTH HEIGHT SCREEN WINDOW
        eval "$(xdotool getwindowgeometry --shell "$1")"
        echo "$X $Y $WIDTH $HEIGHT"
    }

    # The shown windows titled Tessellon, one "id x y width height" a line.
    shown_windows() {
        local id
        for id in $(xdotool search --onlyvisible --name '^Tessellon$' 2>/dev/null); do
            echo "$id $(geometry "$id")"
        done
    }

    # The clock is the 180 x 100 window; the box is the shown dialog window titled Tessellon.
    clock_window() { shown_windows | awk '$4 == 180 && $5 == 100 { print $1 }'; }
    is_dialog() {
        xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG
    }
    message_box() {
        local id _
        while read -r id _; do
            is_dialog "$id" && echo "$id"
        done < <(shown_windows)
        true
    }
    box_gone() { [[ -z $(message_box) ]] && echo yes; }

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
    faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
    TZ=UTC LD_PRELOAD=$faketime_lib FAKETIME='@2026-03-09 07:29:58' \
        ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
        "$work/tessellon" >"$work/output" 2>&1 &
    pid=$!
    echo "$pid" >"$work/program.pid"
    deadline=$((SECONDS + 15))

    clock=$(poll_until "$deadline" clock_window) || fail "the clock window did not appear"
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

    "$imagemagick/import" -window root "$shots/e2e_alarm.png" || fail "no screenshot"
    echo "ok: screenshot of the open box in $shots/e2e_alarm.png"

    # Return presses the box's OK button; the clock goes on without it.
    xdotool windowfocus --sync "$box" key Return
    poll_until $((SECONDS + 10)) box_gone >/dev/null || fail "the box stayed open after Return"
    kill -0 "$pid" 2>/dev/null || fail "the program ended when its box was closed"
    [[ $(clock_window) == "$clock" ]] || fail "the clock window is gone after the box closed"
    echo "ok: the box closed and the clock still runs"

    stop_program
    cmp -s "$work/TN.sav" "$work/TN.sav.written" ||
        fail "TN.sav changed although the program did not end through End"
    echo "ok: TN.sav is as it was written"
    exit 0
fi

# ---- outside: a fresh folder with TN.sav and the wave file, then the virtual display -----------
program=$(realpath "${1:?usage: $0 path/to/tessellon}")
build=${TESSELLON_BUILD_DIR:-$(dirname "$program")}
make_test_wav=$build/make_test_wav
for tool in xvfb-run xdotool xprop /usr/bin/import od cmp awk "$make_test_wav"; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (./test.sh installs and builds it)" >&2
        exit 1
    }
done
[[ -e /usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 ]] || {
    echo "FAIL: libfaketime is missing (./test.sh installs it)" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A signal to the whole group can end xvfb-run before it stops its X server (which outlives
# SIGHUP: it only resets); the program may outlive the inside script the same way.
stop_leftovers() {
    local file
    for file in "$work/program.pid" "$work/display.pid"; do
        [[ -r $file ]] && kill "$(<"$file")" 2>/dev/null
    done
    true
}
trap 'stop_leftovers; exit 1' HUP INT TERM
cp "$program" "$work/tessellon"

# A Japanese file name: TN.sav counts its bytes, not its characters.
wave=$work/アラーム.wav
"$make_test_wav" "$wave" "$tone_milliseconds" pcm16 "$tone_hertz" "$tone_rate"

# Little-endian numbers as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $(($1 >> 16 & 65535)))"; }
string() { # a byte count and the bytes
    local bytes
    bytes=$(printf '%s' "$1" | wc -c)
    printf '%s' "$(le16 "$bytes")"
    printf '%s' "$1" | od -An -v -t x1 | tr -s ' \n' ' ' | sed 's/ *$//; s/ /\\x/g'
}
{
    printf '%b' "$(le32 0)$(le32 0)$(le32 15360)$(le32 11520)" # no saved position; 1024 x 768
    printf '%b' '\x01\x00\x00' '\x00' '\x01\x00\x00\x00'       # timer 1 on, no time signal, box 1
    printf '%b' "$(le16 7)$(le16 0)$(le16 0)$(le16 30)$(le16 0)$(le16 0)" # 7:30, 0:00, 0:00
    printf '%b' "$(string "$wave")$(string '')$(string '')$(string '')"
} >"$work/TN.sav"
cp "$work/TN.sav" "$work/TN.sav.written"

shots=${TESSELLON_BUILD_DIR:-$work}
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
xvfb-run -a -f "$work/Xauthority" -s '-screen 0 1024x768x24' bash "$0" --inside "$work" "$shots"
