#!/usr/bin/env bash
# Installs what building needs and builds the program, its tests and benchmarks.
#   tools/build.sh [build folder, default build] [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensure_packages.sh cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev \
    qt6-tools-dev qt6-l10n-tools libsdl2-mixer-dev libx11-dev libxcb1-dev libxcb-xinput-dev \
    fonts-dejavu-core fonts-droid-fallback
build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build"
