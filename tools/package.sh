#!/usr/bin/env bash
# Builds the program and its Debian package, <build folder>/tessellon_<version>_<arch>.deb.
#   tools/package.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
# cpack's dependency list needs dpkg-shlibdeps, and file to find the executables.
bash tools/ensure_packages.sh dpkg-dev file
build=${1:-build}
bash tools/build.sh "$build"
cd "$build"
cpack -G DEB
