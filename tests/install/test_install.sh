#!/usr/bin/env bash
# The program as users install it: `cmake --install` into a temporary DESTDIR under a prefix of
# its own lays out exactly the program, its desktop entry, icons, metadata, manual page,
# changelog and licence; the entry and the metadata pass their validators, point at one another
# and at the icons, and name no web address; every icon has its size; the manual page renders
# without a warning and has its sections; the installed program is hardened and answers --help
# and --version without a display; `cpack -G DEB` makes tessellon_<version>_<arch>.deb with the
# same files under /usr, Depends naming Qt and SDL2_mixer, and nothing lintian finds fault with
# even at its pedantic and informational levels; and the entry's command, run from the installed
# tree under Xvfb, shows the clock with its face painted and the window class the entry names;
# run by an ordinary user and ended by SIGTERM, it keeps its settings in the user's
# configuration folder.
# Usage: bash test_install.sh path/to/build-folder
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
app_id=org.tessellon.Tessellon
user=65534 # an ordinary user, who runs the installed program
icon_sizes=(16 24 32 48 64 128 256)

# The entry's value of a key ("Exec", "StartupWMClass").
entry_value() { sed -n "s/^$1=//p" "$2"; }

# The entry's command, found on the PATH as a launcher would, run by an ordinary user who cannot
# write beside the installed program, with a HOME of its own: it paints the clock's face, its
# window has the class the entry names, and ended by the session it keeps its settings in the
# user's configuration folder.
installed_program_runs() {
    local entry=$tree/share/applications/$app_id.desktop
    export SDL_AUDIODRIVER=dummy
    read -ra command <<<"$(entry_value Exec "$entry")"
    setpriv --reuid=$user --regid=$user --clear-groups \
        env -u XDG_CONFIG_HOME HOME="$work/home" PATH="$tree/bin:$PATH" "${command[@]}" \
        >>"$work/output" 2>&1 &
    pid=$!
    echo "$pid" >"$work/program.pid"
    window=$(poll_until $((SECONDS + 30)) shown_window 180 100) || fail "no clock window"

    # The frame above the field and the name plate are the background's own pixels whatever
    # the time: both show once the face is painted.
    "$imagemagick/convert" "$art/background.bmp" -crop 180x8+0+0 +repage "$work/frame.png"
    "$imagemagick/convert" "$art/background.bmp" -crop 60x24+110+66 +repage "$work/plate.png"
    poll_until $((SECONDS + 30)) shows_image "$work/frame.png" "$window" 0 0 >/dev/null ||
        fail "the clock's frame is not painted"
    poll shows_image "$work/plate.png" "$window" 110 66 >/dev/null ||
        fail "the clock's name plate is not painted"
    echo "ok: the installed program painted its face"

    local wm_class expected
    wm_class=$(xprop -id "$window" WM_CLASS)
    expected="WM_CLASS(STRING) = \"tessellon\", \"$(entry_value StartupWMClass "$entry")\""
    [[ $wm_class == "$expected" ]] || fail "the window's class is $wm_class, expected $expected"
    echo "ok: $wm_class"

    e2e_signal_program TERM $((SECONDS + 10))
    ((exit_status == 0)) || fail "the program ended with status $exit_status on SIGTERM"
    [[ -f $work/home/.config/tessellon/TN.sav ]] ||
        fail "no TN.sav in the user's configuration folder after SIGTERM"
    [[ ! -e $tree/bin/TN.sav ]] || fail "the installed copy wrote TN.sav beside itself"
    echo "ok: the installed copy saved its settings in HOME/.config/tessellon"
}

# ---- outside ------------------------------------------------------------------------------------
build=$(realpath "${1:?usage: $0 path/to/build-folder}")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
e2e_require setpriv desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps dpkg-parsechangelog \
    file cpack lintian hardening-check groff mandoc man Xvfb xdotool xprop \
    /usr/bin/import /usr/bin/convert /usr/bin/compare /usr/bin/identify
e2e_prepare # the installed copy runs, no copy in $work
failure_shot=$build/install_failure.png
art=$source_dir/art/clock_window
fail_outside() {
    echo "FAIL: $*" >&2
    exit 1
}

# The files under a prefix, one a line.
expected_files() {
    local size
    {
        echo "$1/bin/tessellon"
        echo "$1/share/applications/$app_id.desktop"
        echo "$1/share/doc/tessellon/changelog.gz"
        echo "$1/share/doc/tessellon/copyright"
        for size in "${icon_sizes[@]}"; do
            echo "$1/share/icons/hicolor/${size}x$size/apps/$app_id.png"
        done
        echo "$1/share/man/man1/tessellon.1.gz"
        echo "$1/share/metainfo/$app_id.metainfo.xml"
    } | sort
}

prefix=/opt/tessellon-test
DESTDIR=$work/root cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    fail_outside "cmake --install failed: $(cat "$work/install.log")"
tree=$work/root$prefix
diff <(expected_files "$prefix") <(cd "$work/root" && find . -type f | sed 's/^\.//' | sort) ||
    fail_outside "cmake --install laid out other files than these (< expected, > installed)"
echo "ok: cmake --install laid out the program, its entry, icons, metadata, manual page, changelog and licence"

entry=$tree/share/applications/$app_id.desktop
metainfo=$tree/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$entry" || fail_outside "desktop-file-validate rejects the entry"
appstreamcli validate --no-net "$metainfo" || fail_outside "appstreamcli rejects the metadata"
[[ $(entry_value Exec "$entry") == tessellon ]] || fail_outside "Exec is not tessellon"
[[ $(entry_value Icon "$entry") == "$app_id" ]] || fail_outside "Icon is not $app_id"
grep -q "<id>$app_id</id>" "$metainfo" || fail_outside "the metadata's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail_outside "the metadata does not launch $app_id.desktop"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" ||
    fail_outside "the metadata has no release $version"
# The project has no web site: nothing may send users to an address somebody else could own.
! grep -n 'https\?://' "$metainfo" "$entry" || fail_outside "the metadata or the entry names a web address"
echo "ok: the entry and the metadata pass their validators, name the id, icon and release $version and no web address"

for size in "${icon_sizes[@]}"; do
    icon=$tree/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [[ $(/usr/bin/identify -format '%m %w %h %[channels]' "$icon") == "PNG $size $size srgba" ]] ||
        fail_outside "$icon is $(/usr/bin/identify -format '%m %w x %h %[channels]' "$icon")"
done
echo "ok: the icons are PNGs with transparency at ${icon_sizes[*]} pixels"

# The manual page: no warning from groff (as man -l runs it), mandoc's checker or man itself,
# and the sections a reader looks for.
page=$tree/share/man/man1/tessellon.1.gz
warnings=$( (zcat "$page" | groff -ww -z -man) 2>&1; mandoc -T lint "$page" 2>&1;
    MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/page.txt") || true
[[ -z $warnings ]] || fail_outside "the manual page renders with warnings: $warnings"
for part in SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT SIGNALS "EXIT STATUS" --help --version \
    TN.sav.lock XDG_CONFIG_HOME XDG_RUNTIME_DIR QT_QPA_PLATFORM SIGTERM SIGHUP SIGINT; do
    grep -q -- "$part" "$work/page.txt" || fail_outside "the manual page does not show $part"
done
echo "ok: tessellon(1) renders without warnings and has its sections"

# The Debian changelog's newest entry is this version.
[[ $(zcat "$tree/share/doc/tessellon/changelog.gz" | dpkg-parsechangelog -l - -S Version) == "$version" ]] ||
    fail_outside "the changelog's newest entry is not $version"

# Hardened as Debian builds its programs. Control-flow protection is compiled in, but the start
# files of Debian 12's C library carry no IBT/SHSTK mark, so no program linked there has it.
hardening-check --nocfprotection "$tree/bin/tessellon" ||
    fail_outside "hardening-check finds the installed program unhardened"

# The command line answers without any display.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM)
[[ $("${no_display[@]}" "$tree/bin/tessellon" --version) == "Tessellon $version" ]] ||
    fail_outside "--version without a display does not answer Tessellon $version"
"${no_display[@]}" "$tree/bin/tessellon" --help >"$work/help.txt" ||
    fail_outside "--help without a display ended with status $?"
grep -q "^Usage: tessellon \[options\]" "$work/help.txt" && grep -q TN.sav "$work/help.txt" ||
    fail_outside "--help does not show the usage and where the settings live: $(cat "$work/help.txt")"
echo "ok: the installed program is hardened and answers --version and --help without a display"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail_outside "cpack failed: $(cat "$work/cpack.log")"
package=$work/package/tessellon_${version}_$(dpkg --print-architecture).deb
[[ -f $package ]] || fail_outside "no $(basename "$package"): $(ls "$work/package")"
diff <(expected_files ./usr) <(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sort) ||
    fail_outside "the package holds other files than these (< expected, > packaged)"
[[ $(dpkg-deb -f "$package" Package) == tessellon ]] || fail_outside "the package is not tessellon"
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for needed in libsdl2-mixer-2.0-0 'libqt6widgets6 (>=' 'libqt6core6 (>=' 'libc6 (>='; do
    [[ ", $depends" == *", $needed"* ]] || fail_outside "Depends does not name $needed"
done
[[ -z $(dpkg-deb -f "$package" Homepage) ]] || fail_outside "the package names a homepage"
echo "ok: $(basename "$package") ($(stat -c %s "$package") bytes) with the installed files"

# Debian's own checker, as a maintainer runs it: nothing at all, down to pedantic remarks.
lintian_says=$(lintian -I --pedantic "$package" 2>/dev/null) ||
    fail_outside "lintian rejects the package: $lintian_says"
[[ -z $lintian_says ]] || fail_outside "lintian reports: $lintian_says"
dpkg-deb -x "$package" "$work/unpacked"
hardening-check --nocfprotection "$work/unpacked/usr/bin/tessellon" ||
    fail_outside "hardening-check finds the packaged program unhardened"
echo "ok: lintian -I --pedantic reports nothing; the packaged program is hardened"

# The ordinary user reaches the installed tree and has a HOME of its own.
chmod 755 "$work" "$work/root"
mkdir "$work/home"
chown "$user:$user" "$work/home"
e2e_run_in_display installed_program_runs
