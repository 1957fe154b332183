#!/usr/bin/env bash
# The real clock under Xvfb, started at 9:59:50 on Monday 9 March 2026 (faked): the face shows
# 9:59 in the compact layout with the one-digit slash, then 10:00 in the wide layout, each
# pixel for pixel the sprites at their slot positions on the background.
# Usage: test_clock_face.sh path/to/tessellon   (screenshots go to $TESSELLON_BUILD_DIR)
set -euo pipefail

program=$(readlink -f "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
art=$source_dir/art/clock_window
out=${TESSELLON_BUILD_DIR:-/tmp}/e2e_clock_face

for tool in xvfb-run xdotool xwininfo import /usr/bin/convert compare; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
# libfaketime preloaded straight into the program (the faketime wrapper would stand between
# this script and the program's process id).
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$libfaketime" ] || { echo "missing libfaketime" >&2; exit 1; }

# Everything below runs inside a fresh X server of its own.
if [ -z "${TESSELLON_E2E_IN_XVFB:-}" ]; then
    export TESSELLON_E2E_IN_XVFB=1
    exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"
rm -f "$out"/*.png

# A copy of its own, so that its TN.sav lands in the temporary folder.
cp "$program" "$work/tessellon"
(
    cd "$work"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy TZ=UTC
    # "@" starts the clock at that moment and lets it run on.
    LD_PRELOAD=$libfaketime FAKETIME='@2026-03-09 09:59:50' exec ./tessellon
) >"$out/program.log" 2>&1 &
pid=$!

window=$(timeout 30 xdotool search --sync --name '^Tessellon$' | head -n 1)
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
echo "clock window at $x,$y, $width x $height"
[ "$x,$y" = "0,0" ] || { echo "with no TN.sav the clock belongs at 0,0" >&2; exit 1; }
[ "$width x $height" = "180 x 100" ] || { echo "the clock is 180 x 100 pixels" >&2; exit 1; }
# Written at start-up, beside the program.
[ -f "$work/TN.sav" ] || { echo "no TN.sav beside the program" >&2; exit 1; }

# The face as it must look: the background and each slot's sprite at the slot's position.
# Arguments: sprite name and left,top in pixels, one pair per shown slot.
expected_face() {
    local target=$1
    shift
    local args=("$art/background.bmp")
    while [ $# -gt 0 ]; do
        args+=("$art/$1.bmp" -geometry "+$2" -composite)
        shift 2
    done
    /usr/bin/convert "${args[@]}" -alpha off "$target"
}

date_row=(Days_3 11+70 Days_Break2 31+70 Days_9 41+70 Week_Count_1 67+70)
expected_face "$out/expected_0959.png" \
    Time_Count_9 29+8 Time_Break 66+8 Time_Count_5 83+8 Time_Count_9 120+8 "${date_row[@]}"
expected_face "$out/expected_1000.png" \
    Time_Count_1 12+8 Time_Count_0 47+8 Time_Break 82+8 Time_Count_0 97+8 Time_Count_0 132+8 \
    "${date_row[@]}"

# Takes screenshots until the clock's pixels equal the expected face, for at most $2 seconds.
wait_for_face() {
    local expected=$1 seconds=$2 name=$3 differing=
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -le $deadline ]; do
        import -window root "$out/$name.png"
        /usr/bin/convert "$out/$name.png" -crop "180x100+$x+$y" +repage -alpha off \
            "$out/$name.clock.png"
        differing=$(compare -metric AE "$out/$name.clock.png" "$expected" null: 2>&1 || true)
        if [ "$differing" = "0" ]; then
            echo "$name: the face matches $(basename "$expected")"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || { echo "the program ended" >&2; return 1; }
        sleep 0.2
    done
    echo "$name: $differing pixels differ from $(basename "$expected") (see $out)" >&2
    return 1
}

wait_for_face "$out/expected_0959.png" 8 before_1000
wait_for_face "$out/expected_1000.png" 20 after_1000
