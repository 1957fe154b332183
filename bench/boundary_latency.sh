#!/usr/bin/env bash
# Latency from a minute boundary to the repainted face: the clock runs under libfaketime in one
# Xvfb, a faked minute boundary a few seconds after each start; median over the runs. The last
# run stays on for later boundaries, a minute apart, reported on their own.
#   bench/boundary_latency.sh [runs] [build folder] [later boundaries]
#   (default 9, build/ and 3; run ./run.sh first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$here/build}" && pwd)
bash "$here/tools/ensure_packages.sh" xvfb libfaketime
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/tessellon" "$work/"
# shellcheck source=tests/support/virtual_display.sh
source "$here/tests/support/virtual_display.sh"
start_virtual_display "$work"
"$build/bench/latency_probe" "$work/tessellon" \
    /usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 "${1:-9}" "${3:-3}"
