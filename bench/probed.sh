# shellcheck shell=bash
# Programs measured through bench/rusage_probe (preloaded; answers SIGRTMIN+3 with the process's
# own totals, every thread it ever had included): start them, read them at the start and the
# end of an interval, and print CPU seconds per hour, wake-ups per second (voluntary and
# involuntary context switches, the reading's own wake-up taken off) and RSS, PSS and
# Private_Dirty at the end (smaps_rollup: what it holds then, not its peak).
# Needs $work (a folder) and $probe (the path of rusage_probe.so); probed_setup sets both for a
# benchmark that gives each program an X server of its own.
probed_pids=()
probed_labels=()
probed_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# A scratch folder in $work; $servers, the X servers to end at exit with the programs (the
# folder then goes); start_virtual_display; SDL's dummy sound; $probe from the build folder.
probed_setup() { # build folder
    work=$(mktemp -d)
    servers=()
    trap 'kill "${probed_pids[@]}" "${servers[@]}" 2>/dev/null || true; wait; rm -rf "$work"' EXIT
    # shellcheck source=tests/support/virtual_display.sh
    source "$probed_root/tests/support/virtual_display.sh"
    export SDL_AUDIODRIVER=dummy
    probe=$1/bench/rusage_probe.so
}

# label, command...: started in the background with its output dropped.
start_probed() {
    local label=$1
    shift
    # shellcheck disable=SC2154 # work and probe: the sourcing script's
    RUSAGE_PROBE_FILE=$work/$label.usage LD_PRELOAD=$probe "$@" >/dev/null 2>&1 &
    probed_pids+=($!)
    probed_labels+=("$label")
}

probed_pid() { # label
    local i
    for i in "${!probed_labels[@]}"; do
        [[ ${probed_labels[$i]} != "$1" ]] || echo "${probed_pids[$i]}"
    done
}

probed_reading() {
    local pid
    for pid in "${probed_pids[@]}"; do kill -s RTMIN+3 "$pid"; done
}

# Prints one line a program; seconds is the interval's length.
probed_report() { # seconds
    local i label memory
    for label in "${probed_labels[@]}"; do
        for _ in $(seq 50); do
            [[ $(wc -l <"$work/$label.usage" 2>/dev/null) == 2 ]] && break
            sleep 0.1
        done
    done
    printf "%-12s %9s %9s %7s %7s %8s %8s %8s\n" program "CPU s/h" wakes/s vol/s invol/s \
        RSS_MB PSS_MB Dirty_MB
    for i in "${!probed_pids[@]}"; do
        label=${probed_labels[$i]}
        memory=$(awk '/^(Rss|Pss|Private_Dirty):/ {printf " %.2f", $2 / 1024}' \
            "/proc/${probed_pids[$i]}/smaps_rollup")
        awk -v s="$1" -v label="$label" -v memory="$memory" '
        NR == 1 { cpu = $1; vol = $2; invol = $3 }
        NR == 2 {
            vol = $2 - vol - 1 # the reading own wake-up
            invol = $3 - invol
            split(memory, m, " ")
            printf "%-12s %9.4f %9.4f %7.4f %7.4f %8.2f %8.2f %8.2f\n", label,
                ($1 - cpu) / 1e6 * 3600 / s, (vol + invol) / s, vol / s, invol / s, m[1], m[2],
                m[3]
        }' "$work/$label.usage"
    done
}
