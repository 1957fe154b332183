#!/usr/bin/env bash
# Writes the sound decoder's seed files into a folder (default tests/fuzz/sound_corpus): wave
# files whose headers claim what no device plays or more than the file holds, and small files
# of other formats that decode to far more than a player may hold (128 MiB).
#   tests/fuzz/make_sound_corpus.sh [folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/sound_corpus}
bash "$here/../../tools/ensure_packages.sh" sox libsox-fmt-all python3
mkdir -p "$out"

python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1]

def wave(name, rate, channels, bits, data, claimed=None, tag=1):
    frame = channels * bits // 8
    fmt = struct.pack('<HHIIHH', tag, channels, rate, rate * frame, frame, bits)
    size = len(data) if claimed is None else claimed
    body = b'WAVEfmt ' + struct.pack('<I', 16) + fmt + b'data' + struct.pack('<I', size) + data
    open(f'{out}/{name}', 'wb').write(b'RIFF' + struct.pack('<I', (36 + size) & 0xffffffff) + body)

samples = b'\x10\x20' * 700
for rate in (1, 2, 3):
    wave(f'rate{rate}_mono.wav', rate, 1, 16, samples)
wave('rate7_stereo.wav', 7, 2, 16, samples * 2)
wave('zero_channels.wav', 44100, 0, 16, samples)
wave('huge_data_size.wav', 44100, 2, 16, samples, claimed=0xfffffff0)
tone = b''.join(struct.pack('<h', (i % 40 - 20) * 800) for i in range(4000))
wave('tone_8k.wav', 8000, 1, 16, tone)
wave('truncated.wav', 8000, 1, 16, tone[:3000], claimed=len(tone))

# A four-channel tracker module: one pattern at the slowest speed and tempo (2.4 s a row)
# played from all 128 places of the order, about five and a half hours of a looped square wave.
name = b'long song'.ljust(20, b'\0')
instruments = b'square'.ljust(22, b'\0') + struct.pack('>HBBHH', 16, 0, 64, 0, 16)
instruments += (b'\0' * 22 + struct.pack('>HBBHH', 0, 0, 0, 0, 1)) * 30
header = name + instruments + bytes([128, 127]) + bytes(128) + b'M.K.'
rows = bytearray(64 * 4 * 4)
rows[0:4] = bytes([0x01, 0xAC, 0x1F, 0x1F])  # instrument 1 at period 428, speed 31
rows[4:8] = bytes([0x00, 0x00, 0x0F, 0x20])  # tempo 32
open(f'{out}/long_song.mod', 'wb').write(header + bytes(rows) + bytes([0x40] * 16 + [0xC0] * 16))
PY

# Half a second of tone in each format, which plays.
sox -D -n -r 22050 -c 1 -b 16 "$out/tone.flac" synth 0.5 sine 440
sox -D -n -r 22050 -c 1 -C 0 "$out/tone.ogg" synth 0.5 sine 440
sox -D -n -r 22050 -c 1 -b 16 "$out/tone.aiff" synth 0.5 sine 440

# Silence and a slow wave: each decodes to gigabytes at the device's 44.1 kHz stereo.
sox -D -n -r 1000 -c 1 -b 16 "$out/silence_2h.flac" trim 0 7200
sox -D -n -r 1000 -c 1 -C -1 "$out/silence_1h.ogg" trim 0 3600
sox -D -n -r 10 -c 1 -b 8 "$out/slow_40min.aiff" synth 2400 sine 1
