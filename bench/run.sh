#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Measures the calculation and the companion's batch mode against their baselines and
# prints the ratios: the batch mode against awk both pinned to one processor and free
# to use every one (its two threads), and the instructions a line of each (with
# valgrind, when installed). Exits 1 when a goal is not met.
# Usage: bench/run.sh [build directory, default build/release]
set -eu
build=${1:-build/release}
calc="$build/cli/rivulox-calc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== One calculation (20 s, \"1 cup\") against strtod + 4 x snprintf(\"%.2f\")"
"$build/bench/flow_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$work/flow.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); t[$1] = $3 }
    END {
        c = t["BM_Calculation_median"]; b = t["BM_Baseline_strtod_4snprintf_median"]
        printf "calculation %.0f ns, baseline %.0f ns, ratio %.2f (goal <= 3)\n", c, b, c / b
        if (c / b > 3) exit 1
    }' "$work/flow.csv"

echo "== --batch over 1,000,000 lines against awk printf"
awk 'BEGIN {
    split("1/4 cup,1/3 cup,1/2 cup,3/4 cup,1 cup", c, ",")
    for (i = 0; i < 1000000; i++) printf "%d.%d\t%s\n", 5 + i % 90, i % 10, c[1 + i % 5]
}' >"$work/lines.tsv"
head -n 100000 "$work/lines.tsv" >"$work/few.tsv"
awk_program='{printf "%.2f\n", 56.25/$1}'

# The first processor this script may run on, for the runs pinned to one core.
cpu=$(taskset -cp $$ | sed 's/.*: //; s/[-,].*//')

# Runs a command on the lines and keeps its best wall-clock seconds in best_<name> and
# its peak resident memory (KiB) in mem_<name>.
run_timed() {
    name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" <"$work/lines.tsv" >"$work/out"
    read -r seconds kib <"$work/time"
    eval "best=\${best_$name:-999999} mem=\${mem_$name:-0}"
    best=$(awk -v a="$seconds" -v b="$best" 'BEGIN { print (a < b ? a : b) }')
    [ "$kib" -gt "$mem" ] && mem=$kib
    eval "best_$name=\$best mem_$name=\$mem"
}

# Best of five for the batch mode and awk, each run taken in turn with the other's: on a
# shared machine whose speed drifts from minute to minute, both then meet the same load.
# $1 names the pair; the rest, if any, is put before each command (taskset -c N).
measure_pair() {
    pair=$1
    shift
    for _ in 1 2 3 4 5; do
        run_timed "calc_$pair" "$@" "$calc" --batch
        [ "$(wc -l <"$work/out")" -eq 1000000 ] || { echo "batch mode lost lines"; exit 1; }
        head -n 1 "$work/out" >"$work/first"
        run_timed "awk_$pair" "$@" awk -F'\t' "$awk_program"
    done
}

# Instructions a line of a command over the first 100,000 lines, or "-" without valgrind.
instructions() {
    if ! command -v valgrind >/dev/null; then
        echo "-"
        return
    fi
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$work/few.tsv" \
        2>"$work/callgrind" >/dev/null
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/callgrind" | awk '{ printf "%.0f", $1 / 100000 }'
}

measure_pair free
measure_pair pinned taskset -c "$cpu"
cat "$work/first"
calc_time=$best_calc_free awk_time=$best_awk_free calc_mem=$mem_calc_free
calc_pinned=$best_calc_pinned awk_pinned=$best_awk_pinned calc_pinned_mem=$mem_calc_pinned
calc_instructions=$(instructions "$calc" --batch)
awk_instructions=$(instructions awk -F'\t' "$awk_program")
awk -v c="$calc_time" -v a="$awk_time" -v cp="$calc_pinned" -v ap="$awk_pinned" \
    -v m="$calc_mem" -v mp="$calc_pinned_mem" -v ci="$calc_instructions" \
    -v ai="$awk_instructions" -v cpu="$cpu" 'BEGIN {
    printf "pinned to processor %d: rivulox-calc --batch %.2f s, awk %.2f s, ratio %.2f (goal <= 1)\n",
        cpu, cp, ap, cp / ap
    printf "on every processor:   rivulox-calc --batch %.2f s, awk %.2f s, ratio %.2f (goal <= 0.6)\n",
        c, a, c / a
    printf "rivulox-calc --batch peak memory %.1f MiB (goal < 16)\n", (m > mp ? m : mp) / 1024
    printf "instructions a line (callgrind, 100,000 lines): rivulox-calc %s, awk %s\n", ci, ai
    if (cp > ap || c > 0.6 * a || m >= 16 * 1024 || mp >= 16 * 1024) exit 1
}'
