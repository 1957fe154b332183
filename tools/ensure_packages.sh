#!/usr/bin/env bash
# Installs the named Debian packages that are not installed yet (apt-get, as root or via sudo).
# Scripts running side by side (the tests under ctest -j) take turns, so that no two apt-get
# runs meet at apt's locks and each sees what the one before it installed.
set -euo pipefail
missing() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            echo "$package"
    done
}
[ -z "$(missing "$@")" ] && exit 0
exec 9>"${TMPDIR:-/tmp}/tessellon-packages-$(id -u).lock"
flock 9
mapfile -t missing < <(missing "$@")
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
