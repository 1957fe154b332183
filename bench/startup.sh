#!/usr/bin/env bash
# Start-up time: process start to the first fully painted face, median over repeated runs.
#   bench/startup.sh [runs]     (default 11; run ./run.sh or ./test.sh first to build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/ensure_packages.sh" xvfb
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$here/build/tessellon" "$work/"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# Each run starts without TN.sav, so the clock opens at the top left corner.
DISPLAY=$display SDL_AUDIODRIVER=dummy "$here/build/bench/startup_probe" "$work/tessellon" "${1:-11}"
