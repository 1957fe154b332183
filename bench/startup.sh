#!/usr/bin/env bash
# Start-up time: process start to the first fully painted face, median over repeated runs.
#   bench/startup.sh [runs] [build folder]     (default 11 and build/; run ./run.sh first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$here/build}" && pwd)
bash "$here/tools/ensure_packages.sh" xvfb
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/tessellon" "$work/"
# shellcheck source=tests/support/virtual_display.sh
source "$here/tests/support/virtual_display.sh"
start_virtual_display "$work"
# Each run starts without TN.sav, so the clock opens at the top left corner.
SDL_AUDIODRIVER=dummy "$build/bench/startup_probe" "$work/tessellon" "${1:-11}"
