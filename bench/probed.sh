# shellcheck shell=bash
# Programs measured side by side over an interval: start them, read them at the start and the
# end, and print CPU seconds per hour, wake-ups per second (voluntary and involuntary context
# switches) and RSS, PSS and Private_Dirty at the end (smaps_rollup: what it holds then, not its
# peak). Both counts take in every thread a program ever had, also the ones that have ended: the
# CPU time from the process's CPU clock, read from outside (bench/cpu_clock), the context
# switches from bench/rusage_probe (preloaded; answers SIGRTMIN+3 with the process's own totals,
# the reading's own wake-up taken off).
# Needs $work (a folder) and $probe (the path of rusage_probe.so, beside cpu_clock);
# probed_setup sets both for a benchmark that gives each program an X server of its own.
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

# The CPU clocks of all programs, a line each to $work/LABEL.cpu.
probed_cpu() {
    local i readings
    mapfile -t readings < <("${probe%/*}/cpu_clock" "${probed_pids[@]}")
    for i in "${!probed_pids[@]}"; do
        echo "${readings[$i]}" >>"$work/${probed_labels[$i]}.cpu"
    done
}

# Returns once every program has answered the probe COUNT times (or 5 s have passed).
probed_wait_for_usage() { # count
    local label
    for label in "${probed_labels[@]}"; do
        for _ in $(seq 50); do
            (($(wc -l <"$work/$label.usage" 2>/dev/null || echo 0) >= $1)) && break
            sleep 0.1
        done
    done
}

# Returns once no program has used any CPU for 50 ms (or 2 s have passed).
probed_wait_until_quiet() {
    local before after
    before=$("${probe%/*}/cpu_clock" "${probed_pids[@]}")
    for _ in $(seq 40); do
        sleep 0.05
        after=$("${probe%/*}/cpu_clock" "${probed_pids[@]}")
        [[ $after != "$before" ]] || return 0
        before=$after
    done
}

# The probe's reading costs a program the handling of a signal, and a Qt program a turn of its
# event loop besides (a bare Qt window that never wakes by itself showed 0.005 CPU s/h for the
# two readings alone), so that cost is kept out of the interval: the CPU clocks are read after
# the start's readings have been handled and before the end's.
probed_reading() { # start|end
    local pid
    [[ $1 == start ]] || probed_cpu
    for pid in "${probed_pids[@]}"; do kill -s RTMIN+3 "$pid"; done
    [[ $1 == start ]] || return 0
    probed_wait_for_usage 1
    probed_wait_until_quiet
    probed_cpu
}

# Prints one line a program; seconds is the interval's length.
probed_report() { # seconds
    local i label memory
    probed_wait_for_usage 2
    printf "%-12s %9s %9s %7s %7s %8s %8s %8s\n" program "CPU s/h" wakes/s vol/s invol/s \
        RSS_MB PSS_MB Dirty_MB
    for i in "${!probed_pids[@]}"; do
        label=${probed_labels[$i]}
        memory=$(awk '/^(Rss|Pss|Private_Dirty):/ {printf " %.2f", $2 / 1024}' \
            "/proc/${probed_pids[$i]}/smaps_rollup")
        paste "$work/$label.cpu" "$work/$label.usage" | awk -v s="$1" -v label="$label" \
            -v memory="$memory" '
        NR == 1 { cpu = $1; vol = $3; invol = $4 }
        NR == 2 {
            vol = $3 - vol - 1 # the reading own wake-up
            invol = $4 - invol
            split(memory, m, " ")
            printf "%-12s %9.4f %9.4f %7.4f %7.4f %8.2f %8.2f %8.2f\n", label,
                ($1 - cpu) / 1e9 * 3600 / s, (vol + invol) / s, vol / s, invol / s, m[1], m[2],
                m[3]
        }'
    done
}
