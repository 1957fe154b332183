#!/usr/bin/env bash
# Builds the TN.sav fuzz target with clang and runs it for a bounded time on the kept corpus.
#   tests/fuzz/run_fuzz.sh [seconds] [build folder]
# New inputs go to a scratch folder; to keep the interesting ones, merge them into corpus/:
#   build-fuzz/fuzz_settings -merge=1 tests/fuzz/corpus <scratch folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-30}
build=${2:-$here/../../build-fuzz}
bash "$here/../../tools/ensure_packages.sh" clang-14 libclang-rt-14-dev
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$build/fuzz_settings" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    "$scratch" "$here/corpus" 2>&1 | tail -n 12
