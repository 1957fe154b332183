#!/usr/bin/env bash
# Start-up time: process start to the first fully painted face, median over repeated runs, side
# by side with a bare Qt window (the runs take turns).
#   bench/startup.sh [runs] [build folder] [label=build folder ...]
#   (default 11 and build/; run ./run.sh first). Each extra argument starts another build's clock
#   in the same turns, e.g. before=/tmp/before/build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$here/build}" && pwd)
bash "$here/tools/ensure_packages.sh" xvfb
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
programs=()
for entry in "tessellon=$build" "${@:3}"; do
    mkdir "$work/${entry%%=*}"
    cp "$(cd "${entry#*=}" && pwd)/tessellon" "$work/${entry%%=*}/"
    programs+=("${entry%%=*}=clock:$work/${entry%%=*}/tessellon")
done
# shellcheck source=tests/support/virtual_display.sh
source "$here/tests/support/virtual_display.sh"
start_virtual_display "$work"
# Each run starts without TN.sav, so the clock opens at the top left corner.
SDL_AUDIODRIVER=dummy "$build/bench/startup_probe" "${1:-11}" "${programs[@]}" \
    "bare-Qt=bare:$build/bench/bare_window"
