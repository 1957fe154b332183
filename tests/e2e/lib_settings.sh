# shellcheck shell=bash
# TN.sav's bytes for the end-to-end scripts (sourced by lib.sh): records to write before a
# start, and what the program wrote, read back.

# Little-endian numbers as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $(($1 >> 16 & 65535)))"; }

# A string as printf escapes: its byte count, then its bytes (TN.sav counts a name's bytes, not
# its characters).
settings_string() {
    local bytes
    bytes=$(printf '%s' "$1" | wc -c)
    printf '%s' "$(le16 "$bytes")"
    printf '%s' "$1" | od -An -v -t x1 | tr -s ' \n' ' ' | sed 's/ *$//; s/ /\\x/g'
}

# ---- writing ------------------------------------------------------------------------------------

# The bytes of a settings file with empty file names: left, top, screen width, screen height
# (twips), then Tmr_On(1), Msg_On(1), Tmr_Hour(1) and Tmr_Minute(1); every other field 0.
settings_bytes() {
    printf '%b' "$(le32 "$1")$(le32 "$2")$(le32 "$3")$(le32 "$4")" \
        "\\x0$5\\x00\\x00" '\x00' "\\x0$6\\x00\\x00\\x00" \
        "$(le16 "$7")$(le16 0)$(le16 0)$(le16 "$8")$(le16 0)$(le16 0)" \
        "$(le16 0)$(le16 0)$(le16 0)$(le16 0)"
}

# Writes a TN.sav to the path $1 with timer 1 on at 7:30, no time signal, and the wave file $2 in
# row 1. With $3 = 0 the alarm shows no box; with $4 = 1 timer 2 sounds the same file at 7:31
# too, or at 7:$5.
write_alarm_settings() {
    local file=$1 wave=$2 message=${3:-1} later=${4:-0} later_minute=${5:-31} second_wave=
    ((later)) && second_wave=$wave
    {
        printf '%b' "$(le32 0)$(le32 0)$(le32 15360)$(le32 11520)" # no saved position; 1024 x 768
        printf '%b' '\x01' "\\x0$later" '\x00' '\x00'              # timers 1 and 2, no signal
        printf '%b' "\\x0$message" "\\x0$((message && later))" '\x00\x00' # their boxes
        printf '%b' "$(le16 7)$(le16 7)$(le16 0)$(le16 30)$(le16 "$later_minute")$(le16 0)" # minutes
        printf '%b' "$(settings_string "$wave")$(settings_string "$second_wave")"
        printf '%b' "$(settings_string '')$(settings_string '')"
    } >"$file"
}

# ---- reading ------------------------------------------------------------------------------------

# The four position fields of a settings file: left, top, screen width, screen height (twips);
# nothing while there is no file.
position_in() { od -An -t d4 -N16 "$1" 2>/dev/null | xargs; }
# shellcheck disable=SC2154 # the runner's (lib.sh)
saved_position() { position_in "$work/TN.sav"; }


# Fails unless the file holds exactly the expected bytes.
expect_bytes() { # file, expected file, what
    cmp -s "$1" "$2" ||
        fail "$3: $(od -An -v -t x1 "$1" 2>&1 | xargs); expected $(od -An -v -t x1 "$2" | xargs)"
}
