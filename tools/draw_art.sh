#!/usr/bin/env bash
# Draws the art again into art/ (1x and @2x files) with the fonts it is drawn from; the result
# is byte-identical to the committed files unless the drawing code changed.
#   tools/draw_art.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensure_packages.sh fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
build=${1:-build}
[ -f "$build/build.ninja" ] || bash tools/build.sh "$build"
cmake --build "$build" --target draw_art
QT_QPA_PLATFORM=offscreen "$build/tools/draw_art" art
