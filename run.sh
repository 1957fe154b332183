#!/usr/bin/env bash
# Builds Tessellon and starts the clock.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/build.sh
exec build/tessellon
