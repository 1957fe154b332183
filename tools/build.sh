#!/usr/bin/env bash
# Installs what building needs and builds the program and its tests into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensure_packages.sh cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev \
    libsdl2-mixer-dev fonts-dejavu-core fonts-droid-fallback
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build
