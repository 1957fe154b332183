#!/usr/bin/env bash
# Draws docs/face_1x_2x.png from the real program under Xvfb: the clock at 10:47 on Saturday
# 21 March 2026 (faked) on a 200 % screen, left as it looks with the 1x art doubled, right with
# the 2x art (QT_SCALE_FACTOR=2).
#   tools/face_picture.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensure_packages.sh xvfb xdotool imagemagick libfaketime
build=$(realpath "${1:-build}")
magick=/usr/bin # ImageMagick's own convert and import, not a stand-in on the PATH
# shellcheck source=tests/support/virtual_display.sh
source tests/support/virtual_display.sh
work=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$work"' EXIT
start_virtual_display "$work" 1024x768x24

# Shoots the clock started at the scale into $work/face_<scale>.png once its first digit shows.
shoot() {
    local scale=$1 id= deadline=$((SECONDS + 30))
    local size=$((scale * 180))x$((scale * 100))
    cp "$build/tessellon" "$work/tessellon" # its TN.sav lands in $work
    TZ=UTC LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
        FAKETIME="@2026-03-21 10:47:10" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
        SDL_AUDIODRIVER=dummy "$work/tessellon" >"$work/output" 2>&1 &
    local pid=$!
    while ((SECONDS < deadline)); do
        id=$(xdotool search --onlyvisible --name '^Tessellon$' 2>/dev/null | head -1) || true
        if [[ -n $id ]]; then
            "$magick/import" -window root -crop "$size+0+0" +repage "$work/face_$scale.png"
            # The hour's tens digit sits at 12, 8 (1x) and is lit once the face is filled in.
            [[ $("$magick/convert" "$work/face_$scale.png" -crop \
                "$((35 * scale))x$((55 * scale))+$((12 * scale))+$((8 * scale))" \
                -format '%[fx:maxima]' info:) != 0 ]] && break
        fi
        sleep 0.2
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    ((SECONDS < deadline)) || {
        echo "the clock did not show its face" >&2
        cat "$work/output" >&2
        exit 1
    }
}

shoot 1
shoot 2
mkdir -p docs
"$magick/convert" \( "$work/face_1.png" -scale 200% \) "$work/face_2.png" \
    -bordercolor white -border 6 +append +repage -alpha off -define png:exclude-chunks=date,time \
    docs/face_1x_2x.png
echo "docs/face_1x_2x.png"
