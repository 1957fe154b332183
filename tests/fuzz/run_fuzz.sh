#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one for a bounded time on its kept corpus: the
# TN.sav reader (settings, corpus/) or the sound decoding (sound, sound_corpus/).
#   tests/fuzz/run_fuzz.sh [seconds] [build folder] [settings|sound]
# New inputs go to a scratch folder; to keep the interesting ones, merge them into the corpus:
#   build-fuzz/fuzz_settings -merge=1 tests/fuzz/corpus <scratch folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-30}
build=${2:-$here/../../build-fuzz}
target=${3:-settings}
bash "$here/../../tools/ensure_packages.sh" clang-14 libclang-rt-14-dev libsdl2-mixer-dev
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
case $target in
settings) options=(-max_len=4096) corpus=$here/corpus ;;
# A seed decodes in a child process of its own, up to a few seconds for one that fills the
# bound; the seeds are up to 32 KB.
sound) options=(-max_len=65536 -timeout=20) corpus=$here/sound_corpus ;;
*)
    echo "no such fuzz target: $target" >&2
    exit 2
    ;;
esac
"$build/fuzz_$target" -max_total_time="$seconds" "${options[@]}" -print_final_stats=1 \
    "$scratch" "$corpus" 2>&1 | tail -n 12
