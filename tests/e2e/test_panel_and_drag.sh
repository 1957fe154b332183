#!/usr/bin/env bash
# The command panel and dragging on the real program under Xvfb: a right-click on the clock
# opens the panel at the pointer, Lower right moves the clock into the corner, a left drag moves
# it by 100 pixels, End saves TN.sav and ends the program, and the next start puts the clock back
# where it was dragged.
#
# Usage: bash test_panel_and_drag.sh path/to/tessellon
# The screenshot of the open panel is kept as e2e_panel.png in $TESSELLON_BUILD_DIR (if set).
set -euo pipefail

# ---- inside the virtual display ----------------------------------------------------------------
if [[ "${1:-}" == --inside ]]; then
    work=$2
    art=$3
    shots=$4
    export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
    # ImageMagick's own tools, not whatever else is called convert on the PATH.
    imagemagick=/usr/bin
    pid=
    trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; true' EXIT

    fail() {
        echo "FAIL: $*" >&2
        "$imagemagick/import" -window root "$shots/e2e_panel_failure.png" 2>/dev/null || true
        echo "program output:" >&2
        cat "$work/output" >&2 || true
        exit 1
    }

    start_program() {
        "$work/tessellon" >>"$work/output" 2>&1 &
        pid=$!
    }

    # Retries a command for up to 10 seconds until it prints something; prints that.
    poll() {
        local out
        for _ in $(seq 100); do
            out=$("$@" || true)
            if [[ -n $out ]]; then
                echo "$out"
                return 0
            fi
            sleep 0.1
        done
        return 1
    }

    geometry() { # window id -> "x y width height"
        local X Y WIDTH HEIGHT SCREEN WINDOW
        eval "$(xdotool getwindowgeometry --shell "$1")"
        echo "$X $Y $WIDTH $HEIGHT"
    }

    # The shown Tessellon window of the given size in pixels: the clock is 180 x 100, the
    # panel 100 x 110.
    shown_window() {
        local id
        for id in $(xdotool search --onlyvisible --name '^Tessellon$' 2>/dev/null); do
            read -r _ _ w h <<<"$(geometry "$id")"
            if [[ $w == "$1" && $h == "$2" ]]; then
                echo "$id"
                return
            fi
        done
    }

    at_position() { # window id, x, y -> prints "yes" once the window stands there
        read -r x y _ _ <<<"$(geometry "$1")"
        [[ $x == "$2" && $y == "$3" ]] && echo yes
    }

    expect_at() { # window id, what, x, y
        poll at_position "$1" "$3" "$4" >/dev/null ||
            fail "$2 is at $(geometry "$1"), expected $3, $4"
        echo "ok: $2 at $3, $4"
    }

    panel_gone() { [[ -z $(shown_window 100 110) ]] && echo yes; }

    # Right-click at x, y: the panel opens with its top left corner at the pointer.
    open_panel_at() {
        xdotool mousemove "$1" "$2" click 3
        panel=$(poll shown_window 100 110) || fail "no panel after a right-click at $1, $2"
        expect_at "$panel" "the panel" "$1" "$2"
    }

    # Left click at x, y inside the open panel.
    click_in_panel() {
        read -r px py _ _ <<<"$(geometry "$panel")"
        xdotool mousemove $((px + $1)) $((py + $2))
        sleep 0.1
        xdotool click 1
    }

    # How many pixels of the screen at x, y differ from an image (its own size).
    pixels_differing() {
        "$imagemagick/import" -window root "$work/screen.png"
        "$imagemagick/convert" "$work/screen.png" \
            -crop "$("$imagemagick/identify" -format '%wx%h' "$1")+$2+$3" +repage "$work/region.png"
        "$imagemagick/compare" -metric AE "$1" "$work/region.png" null: 2>&1 || true
    }
    shows_image() { [[ $(pixels_differing "$@") == 0 ]] && echo yes; }

    end_program() {
        click_in_panel 72 95 # End, 50..95 x 85..105
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && fail "the program still runs after End"
        local rc=0
        wait "$pid" || rc=$?
        pid=
        [[ $rc == 0 ]] || fail "the program ended with status $rc after End"
        echo "ok: End ended the program"
    }

    # The four position fields of TN.sav: left, top, screen width, screen height (twips).
    saved_position() { od -An -t d4 -N16 "$work/TN.sav" | xargs; }

    # First run, in a folder without TN.sav: the clock starts at the top left corner.
    start_program
    clock=$(poll shown_window 180 100) || fail "the clock window did not appear"
    expect_at "$clock" "the clock at start" 0 0

    open_panel_at 100 30
    # The panel shows its background and the six slots in their normal look, pixel for pixel.
    "$imagemagick/convert" "$art/background.bmp" \
        "$art/Left_Upper_0.bmp" -geometry +5+5 -composite \
        "$art/Left_Lower_0.bmp" -geometry +5+25 -composite \
        "$art/Right_Upper_0.bmp" -geometry +5+45 -composite \
        "$art/Right_Lower_0.bmp" -geometry +5+65 -composite \
        "$art/Com_Opt_0.bmp" -geometry +5+85 -composite \
        "$art/Com_End_0.bmp" -geometry +50+85 -composite \
        "$work/expected_panel.png"
    poll shows_image "$work/expected_panel.png" 100 30 >/dev/null ||
        fail "the panel differs from its art in" \
            "$(pixels_differing "$work/expected_panel.png" 100 30) pixels"
    cp "$work/screen.png" "$shots/e2e_panel.png"
    echo "ok: the panel shows its art"

    # The slot under the pointer lights up.
    xdotool mousemove 150 105
    poll shows_image "$art/Right_Lower_1.bmp" 105 95 >/dev/null ||
        fail "Lower right is not highlighted under the pointer"
    echo "ok: Lower right lights up under the pointer"

    click_in_panel 50 75 # Lower right, 5..95 x 65..85
    poll panel_gone >/dev/null || fail "the panel stayed open after Lower right"
    expect_at "$clock" "the clock after Lower right" 844 668

    # Drag by the right edge of the frame, up and left by 100 pixels in steps.
    xdotool mousemove 1014 718 mousedown 1
    for step in $(seq 10); do
        sleep 0.05
        xdotool mousemove $((1014 - 10 * step)) $((718 - 10 * step))
    done
    sleep 0.05
    xdotool mouseup 1
    expect_at "$clock" "the clock after the drag" 744 568

    open_panel_at 844 598
    end_program
    [[ $(saved_position) == "11160 8520 15360 11520" ]] ||
        fail "TN.sav holds the position $(saved_position)"
    echo "ok: TN.sav holds left 11160, top 8520 on a 15360 x 11520 twip screen"
    cp "$work/TN.sav" "$work/first_save"

    # Second run: the clock comes back where it was dragged.
    start_program
    clock=$(poll shown_window 180 100) || fail "the clock window did not appear again"
    expect_at "$clock" "the clock at the second start" 744 568
    open_panel_at 844 598
    end_program
    cmp -s "$work/first_save" "$work/TN.sav" ||
        fail "a second End with nothing changed wrote a different TN.sav"
    echo "ok: a second End wrote the same TN.sav"
    exit 0
fi

# ---- outside: a fresh folder, then the virtual display -----------------------------------------
program=$(realpath "${1:?usage: $0 path/to/tessellon}")
here=$(cd "$(dirname "$0")" && pwd)
art="$here/../../art/command_panel"
for tool in xvfb-run xdotool /usr/bin/import /usr/bin/convert /usr/bin/compare /usr/bin/identify; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (./test.sh installs it)" >&2
        exit 1
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/tessellon"
shots=${TESSELLON_BUILD_DIR:-$work}
xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" --inside "$work" "$art" "$shots"
