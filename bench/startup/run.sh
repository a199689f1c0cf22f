#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Start-up of rivulox beside a minimal Qt Widgets window of the same size holding the
# same kinds and number of widgets (labels, a line edit, an editable combo box,
# buttons) with the same texts and fonts, built in code without a .ui file and without
# logic, on a private Xvfb: time to the mapped window, time to its first complete
# paint, peak memory. The same window left blank is measured too, for information (it
# never loads the font database that any text needs).
# The programs take turns, and each figure is the median of the rounds.
#
#   bench/startup/run.sh [BUILD_DIR] [ROUNDS]      e.g. bench/startup/run.sh build/release 21
#
# Needs Xvfb (package xvfb). Exits 1 when a ratio is above 1.15.
set -eu

build=${1:-build/release}
rounds=${2:-21}
program=$build/rivulox
baseline=$build/bench/startup/startup_baseline
probe=$build/bench/startup/startup_probe
for file in "$program" "$baseline" "$probe"; do
    [ -x "$file" ] || { echo "run.sh: $file is missing; build $build first" >&2; exit 2; }
done
. "$(dirname "$0")/../xvfb.sh"

work=$(mktemp -d)
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

start_xvfb 1024x768
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

measure() { # name program [argument]
    name=$1
    shift
    "$probe" "$@" >>"$work/$name" || { echo "run.sh: $* failed" >&2; exit 2; }
}

# One run of each first, so that all find the font and file caches alike.
measure warmup "$baseline"
measure warmup "$baseline" --blank
measure warmup "$program"
round=1
while [ "$round" -le "$rounds" ]; do
    if [ $((round % 2)) -eq 1 ]; then
        measure rivulox "$program"
        measure baseline "$baseline"
        measure blank "$baseline" --blank
    else
        measure blank "$baseline" --blank
        measure baseline "$baseline"
        measure rivulox "$program"
    fi
    round=$((round + 1))
done

median() { # file column
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

over=0
printf '%-28s %10s %10s %7s %10s %7s\n' "median of $rounds rounds" rivulox baseline ratio blank ratio
for figure in "1 time to mapped window (ms)" "2 time to first paint (ms)" "3 peak memory (KiB)"; do
    column=${figure%% *}
    label=${figure#* }
    ours=$(median "$work/rivulox" "$column")
    theirs=$(median "$work/baseline" "$column")
    blank=$(median "$work/blank" "$column")
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
    blank_ratio=$(awk -v a="$ours" -v b="$blank" 'BEGIN { printf "%.3f", a / b }')
    printf '%-28s %10s %10s %7s %10s %7s\n' "$label" "$ours" "$theirs" "$ratio" "$blank" "$blank_ratio"
    if awk -v r="$ratio" 'BEGIN { exit !(r > 1.15) }'; then
        over=1
    fi
done
if [ "$over" -eq 1 ]; then
    echo "goal: every ratio to the baseline at most 1.15 -- NOT met"
    exit 1
fi
echo "goal: every ratio to the baseline at most 1.15 -- met"
