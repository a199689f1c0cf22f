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

# Best of five wall-clock seconds and the peak resident memory (KiB) of a command.
measure() {
    best_time=999999
    best_mem=0
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f "%e %M" -o "$work/time" "$@" <"$work/lines.tsv" >"$work/out"
        read -r seconds kib <"$work/time"
        best_time=$(awk -v a="$seconds" -v b="$best_time" 'BEGIN { print (a < b ? a : b) }')
        [ "$kib" -gt "$best_mem" ] && best_mem=$kib
    done
    echo "$best_time $best_mem"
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

read -r calc_time calc_mem <<EOT
$(measure "$calc" --batch)
EOT
head -n 1 "$work/out"
[ "$(wc -l <"$work/out")" -eq 1000000 ] || { echo "batch mode lost lines"; exit 1; }
read -r awk_time awk_mem <<EOT
$(measure awk -F'\t' "$awk_program")
EOT
read -r calc_pinned calc_pinned_mem <<EOT
$(measure taskset -c "$cpu" "$calc" --batch)
EOT
read -r awk_pinned awk_pinned_mem <<EOT
$(measure taskset -c "$cpu" awk -F'\t' "$awk_program")
EOT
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
