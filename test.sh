#!/usr/bin/env bash
# Builds Tessellon and runs every test: the Qt Test suites headless, the end-to-end checks
# of the real program under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/ensure_packages.sh xvfb xauth x11-utils xdotool imagemagick faketime libfaketime
bash tools/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
