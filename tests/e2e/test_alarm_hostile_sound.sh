#!/usr/bin/env bash
# A sound file made to take the clock down does not: with timer 1 on at 7:30 with a message and
# its row naming a wave file whose header says 2 Hz (which crashed SDL's converter), or a 181 KB
# FLAC of two hours' silence (which grew the clock to 2.5 GB), the real program started at
# 7:29:58 (libfaketime) shows the box "Timer(1): 7時30分", sends the built-in tone (880 Hz,
# 600 ms) to SDL's disk driver and lives on, the memory peaks of the program and of its sound
# host together under 300 MB. (The FLAC's header claims more than a player holds: it is refused
# before it decodes.) Then SIGTERM, given while a tracker module of five hours (which says
# nothing of its length) still decodes at the start, ends the program with status 0, its sound
# host and the host's decoding child with it.
#
# Usage: bash test_alarm_hostile_sound.sh path/to/tessellon
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

tone_hertz=880
tone_milliseconds=600
output_rate=44100 # the mixer's output: signed 16-bit, two channels
peak_limit_kb=$((300 * 1024))

hostile_files_sound_the_tone_and_the_clock_lives() {
    local case box peak host
    for case in rate2 flac; do
        rm -f "$work/audio.raw"
        cp "$work/TN.sav.$case" "$work/TN.sav"
        e2e_start_program_at '2026-03-09 07:29:58'
        box=$(poll_until $((SECONDS + 15)) message_box) || fail "$case file: no message box by 7:30"
        expect_tone_heard 20 "$case file"
        kill -0 "$pid" 2>/dev/null || fail "$case file: the program ended"
        # The host holds the sound until the minute after the alarm.
        host=$(sound_host_of "$pid")
        [[ -n $host ]] || fail "$case file: no sound host runs after the tone"
        peak=$(($(kilobytes "$pid" VmHWM) + $(kilobytes "$host" VmHWM)))
        ((peak < peak_limit_kb)) ||
            fail "$case file: the program's and its host's memory peaked at $peak KB"
        echo "ok: $case file: the box is open, the tone sounded ($milliseconds ms at" \
            "$(decihertz_text "$decihertz") Hz), the program lives, its and its host's peak" \
            "$((peak / 1024)) MB"
        close_box "$box"
        e2e_stop_program
    done
    sigterm_while_decoding_ends_the_program_and_its_child
}

# Started half a minute before the alarm, the clock decodes its file at once: SIGTERM while the
# module decodes (for about two seconds, until the decoder's memory cap stops it).
sigterm_while_decoding_ends_the_program_and_its_child() {
    local host decoder sent took
    cp "$work/TN.sav.module" "$work/TN.sav"
    e2e_start_program_at '2026-03-09 07:29:30'
    host=$(poll_until $((SECONDS + 15)) sound_host_of "$pid") || fail "no sound host at the start"
    decoder=$(poll_until $((SECONDS + 15)) child_processes "$host") ||
        fail "no decoding child of the sound host at the start"
    sent=$(microseconds)
    kill -TERM "$pid"
    e2e_wait_for_exit $((SECONDS + 5)) || fail "the program still runs 5 s after SIGTERM"
    took=$((($(microseconds) - sent) / 1000))
    ((exit_status == 0)) || fail "the program ended with status $exit_status after SIGTERM"
    poll_until $((SECONDS + 5)) gone "$host" >/dev/null ||
        fail "the sound host $host outlived the program"
    poll_until $((SECONDS + 5)) gone "$decoder" >/dev/null ||
        fail "the decoding child $decoder outlived the program"
    echo "ok: SIGTERM during the decoding ended the program in $took ms, its host and the" \
        "host's decoding child with it"
}

gone() { kill -0 "$1" 2>/dev/null || echo gone; }
kilobytes() { awk -v key="$2:" '$1 == key { print $2 }' /proc/"$1"/status; }

# The files, the first two made here (the FLAC is the one the fault was found with), and a
# settings file for each.
make_hostile_files() {
    bash "$source_root/tools/ensure_packages.sh" sox libsox-fmt-all
    e2e_require sox python3
    python3 -c "import struct;d=b'\x10\x20'*700;open('$work/rate2.wav','wb').write(b'RIFF'+struct.pack('<I',36+len(d))+b'WAVEfmt '+struct.pack('<IHHIIHH',16,1,1,2,4,2,16)+b'data'+struct.pack('<I',len(d))+d)"
    sox -D -n -r 8000 -c 1 -b 16 "$work/silence.flac" trim 0 7200
    write_alarm_settings "$work/TN.sav.rate2" "$work/rate2.wav"
    write_alarm_settings "$work/TN.sav.flac" "$work/silence.flac"
    write_alarm_settings "$work/TN.sav.module" "$source_root/tests/fuzz/sound_corpus/long_song.mod"
    capture_audio_to "$work/audio.raw"
}

e2e_main --before make_hostile_files hostile_files_sound_the_tone_and_the_clock_lives "$@"
