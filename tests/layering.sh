#!/usr/bin/env bash
# Every #include "..." of the program's code against the layers: a folder includes its own files
# and those of the folders its row below names, nothing else. Names each include that runs
# against them, file and line, and fails. README.md's layer table is this table in words; the
# check fails too when the two differ.
#   tests/layering.sh [source root, default the checkout this script is in]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# folder            may include, besides its own files ("platform/*": any room of platform/).
# The panel and the about window know the screen and nothing of the program's state.
rules='
app                 clock_window command_panel options_dialog about_window sprite_window timekeeping platform platform/*
clock_window        sprite_window timekeeping platform platform/*
command_panel       sprite_window platform platform/*
options_dialog      sprite_window timekeeping platform platform/*
about_window        sprite_window platform platform/*
sprite_window       platform platform/*
timekeeping         platform platform/*
platform
platform/sound      platform
platform/session    platform
platform/wake       platform
platform/x11        platform
'

folders=(app clock_window command_panel options_dialog about_window sprite_window timekeeping
         platform)
mapfile -t sources < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

awk -v rules="$rules" '
function folderOf(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "" }
function allowed(from, to) {
    if (to == from || (from SUBSEP to) in may) return 1
    return to ~ /^platform\/[^\/]+$/ && (from SUBSEP "platform/*") in may
}
BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; ++i) {
        count = split(lines[i], word, " ")
        if (count == 0) continue
        known[word[1]] = 1
        names[word[1]] = ""
        for (j = 2; j <= count; ++j) {
            may[word[1], word[j]] = 1
            names[word[1]] = names[word[1]] (j > 2 ? ", " : " and ") \
                             (word[j] == "platform/*" ? "the rooms of platform/" : \
                              word[j] == "platform" ? "platform/\047s root" : word[j] "/")
        }
    }
}
FNR == 1 {
    from = folderOf(FILENAME)
    if (!(from in known)) {
        printf "%s: its folder %s/ has no row in the layer table\n", FILENAME, from
        bad = 1
    }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    ++includes
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    # A name without a folder is a file beside the including one.
    to = target ~ /\// ? folderOf(target) : from
    if ((from in known) && !allowed(from, to)) {
        printf "%s:%d: #include \"%s\": %s may include only its own files%s\n", FILENAME, FNR,
               target, from == "platform" ? "platform/\047s root" : from "/", names[from]
        bad = 1
    }
}
END {
    if (bad) exit 1
    printf "layering: %d includes in %d files follow the layers\n", includes, ARGC - 1
}
' "${sources[@]}"

# The same table as README.md shows it.
inWords() {
    case $1 in
    platform) [[ ${2-} == folder ]] && echo '`platform/`'"'s root" ||
        echo 'the seams at `platform/`'"'s root" ;;
    'platform/*') echo 'the rooms of `platform/`' ;;
    *) echo "\`$1/\`" ;;
    esac
}
table='| folder | includes, besides its own files |
|---|---|'
while read -r -a row; do
    ((${#row[@]})) || continue
    words=''
    for to in "${row[@]:1}"; do
        words+=${words:+, }$(inWords "$to")
    done
    table+=$'\n'"| $(inWords "${row[0]}" folder) | ${words:-nothing} |"
done <<<"$rules"
readme=$(<README.md)
if [[ $readme != *"$table"* ]]; then
    echo "README.md: its layer table differs from the one in tests/layering.sh; it should read:"
    echo "$table"
    exit 1
fi
