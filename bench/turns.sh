# SPDX-License-Identifier: GPL-3.0-or-later
# Starts programs by turns under bench/startup_probe and gives the medians and the ratios of what
# it measured, for bench/startup and bench/win32/startup. The ratios are taken turn by turn, one
# program over the one started just after it, so that a change in the machine's load weighs on
# both; the median of them is given with, in brackets, their middle half.
#
#   . bench/turns.sh
#   ours=(PROGRAM [ARGUMENT...]); anchor=(...)
#   turns_run PROBE ours anchor      # BENCH_RUNS turns of each, BENCH_IDLE_SECONDS of idling
#   turns_median COLUMN ours         # the median of the probe's column (1 mapped_ms, ...)
#   turns_ratio COLUMN ours anchor   # e.g. "1.02 (1.01-1.02)"
#
# BENCH_RUNS (default 20) and BENCH_IDLE_SECONDS (default 30) shorten a trial run.

turns_runs=${BENCH_RUNS:-20}
turns_idle=${BENCH_IDLE_SECONDS:-30}
turns_dir=$(mktemp -d)

# Runs each program, named by the array that holds its command line, by turns. The first start of
# each reads its libraries and fonts from the disk; it does not count.
turns_run() {
    local probe=$1 name run
    shift
    for name; do
        local -n command=$name
        "$probe" 1 "${command[@]}" >/dev/null
    done
    for ((run = 1; run <= turns_runs; run++)); do
        for name; do
            local -n command=$name
            "$probe" "$turns_idle" "${command[@]}" >>"$turns_dir/$name"
        done
    done
}

# The first quartile, the median and the third quartile of the numbers on stdin.
turns_quartiles() {
    sort -g | awk '{ v[NR] = $1 }
        function at(p,   i, f) { i = int(p * (NR - 1)) + 1; f = p * (NR - 1) + 1 - i
            return i < NR ? v[i] + f * (v[i + 1] - v[i]) : v[i] }
        END { print at(0.25), at(0.5), at(0.75) }'
}

turns_median() { # column name
    cut -d' ' -f"$1" "$turns_dir/$2" | turns_quartiles | cut -d' ' -f2
}

turns_ratio() { # column name other; "-" where the other's are all 0
    local ratios
    ratios=$(paste -d' ' <(cut -d' ' -f"$1" "$turns_dir/$2") <(cut -d' ' -f"$1" "$turns_dir/$3") \
        | awk '$2 > 0 { print $1 / $2 }')
    if [ -z "$ratios" ]; then
        echo -
        return
    fi
    turns_quartiles <<<"$ratios" | awk '{ printf "%.2f (%.2f-%.2f)", $2, $1, $3 }'
}
