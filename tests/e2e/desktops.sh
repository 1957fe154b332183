# shellcheck shell=bash
# The desktops the end-to-end scripts can run the clock on, chosen by TESSELLON_DESKTOP:
#   none (or unset)        a bare Xvfb, no window manager
#   openbox, xfwm4, i3     an X window manager on a Xvfb of the script's own
#   mutter, kwin           a headless Wayland compositor; the clock runs on its own XWayland
#   sway                   the same, run as an unprivileged user (sway refuses root)
# start_desktop FOLDER starts it, exports DISPLAY (and XAUTHORITY) for the clock and returns
# once the desktop is ready; stop_desktop ends it. Everything a desktop starts runs in one
# process group of its own, whose id stays in FOLDER/desktop.pgid until it is stopped.

# shellcheck source=tests/support/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/virtual_display.sh"

desktop=${TESSELLON_DESKTOP:-none}
# The X screen of a bare Xvfb or an X window manager (WIDTHxHEIGHTxDEPTH), and the monitors a
# compositor makes, side by side (WIDTHxHEIGHT each): a script may set them before it starts
# the desktop.
desktop_screen=${desktop_screen:-1024x768x24}
desktop_monitors=${desktop_monitors:-1024x768}
desktop_pgid=
desktop_folder=
# How long a desktop may take to become ready: a second or two on a loaded two-core machine; the
# deadline only catches one that never will, and the polls end as soon as it is up.
desktop_deadline=60

# The Debian packages each desktop needs besides Xvfb and the X tools.
desktop_packages() {
    case $1 in
    none) ;;
    openbox) echo openbox ;;
    xfwm4) echo xfwm4 dbus dbus-x11 ;;
    i3) echo i3-wm ;;
    mutter) echo mutter xwayland dbus ;;
    kwin) echo kwin-wayland xwayland dbus ;;
    sway) echo sway xwayland x11-xserver-utils ;;
    *) return 1 ;;
    esac
}

# Installs what the chosen desktop needs (through the project's package installer).
ensure_desktop_packages() {
    local packages
    packages=$(desktop_packages "$desktop") || {
        echo "FAIL: no desktop called \"$desktop\" (TESSELLON_DESKTOP)" >&2
        return 1
    }
    [[ -z $packages ]] && return 0
    # shellcheck disable=SC2086 # one word a package
    bash "$(dirname "${BASH_SOURCE[0]}")/../../tools/ensure_packages.sh" $packages
}

# Runs a command line in a process group of its own, its output in FOLDER/desktop.log. (A
# background job of a script is no group leader, so setsid makes the new group without forking:
# its process id is the group's.)
desktop_spawn() {
    local folder=$1
    shift
    setsid "$@" >>"$folder/desktop.log" 2>&1 </dev/null &
    desktop_pgid=$!
    echo "$desktop_pgid" >"$folder/desktop.pgid"
}

desktop_failed() { # what, folder
    echo "$desktop did not $1; its output:" >&2
    cat "$2/desktop.log" >&2 2>/dev/null
    stop_desktop
    return 1
}

# Waits until the desktop's deadline for a command to succeed while the desktop runs.
desktop_wait_for() {
    local deadline=$((SECONDS + desktop_deadline))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) && kill -0 "$desktop_pgid" 2>/dev/null || return 1
        sleep 0.1
    done
}

# An X window manager is ready once the window named by the root's _NET_SUPPORTING_WM_CHECK
# carries the manager's _NET_WM_NAME; openbox names itself some milliseconds before it has set
# up its screen and sets the root's _NET_CLIENT_LIST last, just before it handles events.
window_manager_name() {
    local check
    if [[ $desktop == openbox ]]; then
        xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id' || return 1
    fi
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $check =~ (0x[0-9a-f]+) ]] || return 1
    xprop -id "${BASH_REMATCH[1]}" _NET_WM_NAME 2>/dev/null | grep -q '= "'
}

# The window manager's command line, for a folder to keep its files in.
window_manager_command() {
    case $desktop in
    openbox) echo openbox --sm-disable ;;
    xfwm4) echo dbus-run-session -- xfwm4 --compositor=off --sm-client-disable ;;
    i3)
        # No frame on floating windows: the client stands where the frame does.
        printf '%s\n' '# i3 config file (v4)' 'default_floating_border none' \
            'default_border none' >"$1/i3.config"
        echo i3 -c "$1/i3.config"
        ;;
    esac
}

# Starts the window manager on the display already running; returns at once.
spawn_window_manager() {
    local folder=$1
    # shellcheck disable=SC2046 # the command's words
    desktop_spawn "$folder" $(window_manager_command "$folder")
}

wait_for_window_manager() {
    desktop_wait_for window_manager_name || {
        desktop_failed "become ready" "$1"
        return 1
    }
}


# A command for the compositor to run once its XWayland runs: it leaves the display's name and
# authority file in FOLDER/xwayland.env for this script.
xwayland_env_writer() {
    echo "echo \"\$DISPLAY \${XAUTHORITY:-}\" >$1/xwayland.env.part &&" \
        "mv $1/xwayland.env.part $1/xwayland.env"
}

# A compositor's child that does so and waits to be ended with the compositor.
xwayland_child() { echo "$(xwayland_env_writer "$1") && exec sleep infinity"; }

start_compositor() {
    # The compositor's output stays in folder; env_folder is where its child leaves XWayland's
    # display (sway's own folder, which its user may write).
    local folder=$1 env_folder=$1 socket=wayland-tessellon-$$ runtime=$1/runtime
    mkdir -p "$runtime"
    chmod 700 "$runtime"
    case $desktop in
    mutter)
        local monitor monitors=()
        for monitor in $desktop_monitors; do monitors+=(--virtual-monitor "$monitor"); done
        XDG_RUNTIME_DIR=$runtime desktop_spawn "$folder" dbus-run-session -- \
            mutter --wayland --headless "${monitors[@]}" --wayland-display "$socket" \
            -- bash -c "$(xwayland_child "$folder")"
        ;;
    kwin)
        # The installed binary carries a file capability that a container may refuse; a copy
        # carries none.
        cp /usr/bin/kwin_wayland "$folder/kwin_wayland"
        XDG_RUNTIME_DIR=$runtime desktop_spawn "$folder" dbus-run-session -- \
            "$folder/kwin_wayland" --virtual \
            --xwayland --width 1024 --height 768 --socket "$socket" --no-lockscreen \
            --no-global-shortcuts --no-kactivities "bash -c '$(xwayland_child "$folder")'"
        ;;
    sway)
        # Run as nobody, in a folder of its own that it may write; its XWayland lets root's
        # clients in.
        local own=$folder/sway
        mkdir -p "$own/runtime"
        chmod 711 "$folder"
        chown -R 65534:65534 "$own"
        chmod 700 "$own/runtime"
        printf '%s\n' 'xwayland force' 'output * mode 1024x768' \
            "for_window [class=\"Tessellon\"] border none" \
            "exec sh -c 'xhost +si:localuser:root >/dev/null && $(xwayland_env_writer "$own")'" \
            >"$own/config"
        desktop_spawn "$folder" setpriv --reuid=65534 --regid=65534 --clear-groups \
            env -i PATH=/usr/bin:/bin HOME="$own" XDG_RUNTIME_DIR="$own/runtime" \
            WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
            sway -c "$own/config"
        env_folder=$own
        ;;
    esac
    desktop_wait_for test -s "$env_folder/xwayland.env" || {
        desktop_failed "start XWayland" "$folder"
        return 1
    }
    local display authority
    read -r display authority <"$env_folder/xwayland.env"
    export DISPLAY=$display
    if [[ -n $authority ]]; then export XAUTHORITY=$authority; else unset XAUTHORITY; fi
    desktop_wait_for xprop -root || {
        desktop_failed "answer on XWayland's $DISPLAY" "$folder"
        return 1
    }
}

start_desktop() {
    local folder=$1
    desktop_folder=$folder
    : >"$folder/desktop.log"
    case $desktop in
    none) start_virtual_display "$folder" "$desktop_screen" ;;
    openbox | xfwm4 | i3)
        start_virtual_display "$folder" "$desktop_screen" && spawn_window_manager "$folder" &&
            wait_for_window_manager "$folder"
        ;;
    mutter | kwin | sway) start_compositor "$folder" ;;
    *)
        echo "no desktop called \"$desktop\"" >&2
        return 1
        ;;
    esac || return 1
    echo "desktop: $desktop on display $DISPLAY"
}

# Ends what the desktop started (window manager or compositor); a Xvfb under it goes on.
stop_desktop_processes() {
    if [[ -n $desktop_pgid ]]; then
        kill -TERM -- "-$desktop_pgid" 2>/dev/null || true
        wait "$desktop_pgid" 2>/dev/null || true
        # Whatever ignored the polite request.
        kill -KILL -- "-$desktop_pgid" 2>/dev/null || true
        rm -f "$desktop_folder/desktop.pgid"
        desktop_pgid=
    fi
}

stop_desktop() {
    stop_desktop_processes
    stop_virtual_display
}

# Where a window manager puts a new window of the given size asked for at 0, 0: i3 centres a
# floating window mapped at exactly 0, 0 on the screen.
first_start_position() { # width height
    case $desktop in
    i3) echo $(((1024 - $1) / 2)) $(((768 - $2) / 2)) ;;
    *) echo 0 0 ;;
    esac
}

# The folder for a script's screenshots under BASE: a folder of its own for each desktop, so
# that the same script can run on several at once.
shots_folder() {
    local folder=$1
    [[ $desktop == none ]] || folder=$1/e2e_on_$desktop
    mkdir -p "$folder"
    echo "$folder"
}
