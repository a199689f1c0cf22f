#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The survey window on 10,000 readings:
# 1. start-up: rivulox-survey with the survey against rivulox-survey empty, in turns on a
#    private Xvfb (time to mapped window, to first complete paint, peak memory; medians);
#    goal: first paint within 1.5 times the empty window's;
# 2. one edit to the table, summary and chart: median time, goal 16 ms.
#
#   bench/survey/run.sh [BUILD_DIR] [ROUNDS]      e.g. bench/survey/run.sh build/release 11
set -eu

build=${1:-build/release}
rounds=${2:-11}
program=$build/rivulox-survey
calc=$build/cli/rivulox-calc
probe=$build/bench/startup/startup_probe
edit=$build/bench/survey/survey_edit_bench
for file in "$program" "$calc" "$probe" "$edit"; do
    [ -x "$file" ] || { echo "run.sh: $file is missing; build $build first" >&2; exit 2; }
done
. "$(dirname "$0")/../xvfb.sh"

work=$(mktemp -d)
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C LANG=C
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# 10,000 fill times of a 1/4 cup around 30 s, through the companion into a document.
awk 'BEGIN { srand(2011); print "emitter,seconds";
             for (i = 1; i <= 10000; i++) printf "E%d,%.1f\n", i, 24 + 12 * rand() }' \
    >"$work/big.csv"
"$calc" survey --container "1/4 cup" --summary --output "$work/big.rivulox-survey" \
    "$work/big.csv" >/dev/null
survey=$work/big.rivulox-survey

start_xvfb 1366x768

measure() { # name program [argument]
    name=$1
    shift
    "$probe" "$@" >>"$work/$name" || { echo "run.sh: $* failed" >&2; exit 2; }
}
measure warmup "$program"
measure warmup "$program" "$survey"
round=1
while [ "$round" -le "$rounds" ]; do
    if [ $((round % 2)) -eq 1 ]; then
        measure empty "$program"
        measure big "$program" "$survey"
    else
        measure big "$program" "$survey"
        measure empty "$program"
    fi
    round=$((round + 1))
done

median() { # file column
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
status=0
printf '%-28s %12s %12s %8s\n' "start-up (median of $rounds)" "empty" "10,000" "ratio"
for column in 1 2 3; do
    case $column in
    1) label="time to mapped window (ms)" ;;
    2) label="time to first paint (ms)" ;;
    3) label="peak memory (KiB)" ;;
    esac
    empty=$(median "$work/empty" $column)
    big=$(median "$work/big" $column)
    ratio=$(awk -v a="$big" -v b="$empty" 'BEGIN { printf "%.2f", a / b }')
    printf '%-28s %12s %12s %8s\n' "$label" "$empty" "$big" "$ratio"
    if [ $column -eq 2 ] && awk -v r="$ratio" 'BEGIN { exit !(r > 1.5) }'; then
        echo "first paint: goal (at most 1.5) NOT MET"
        status=1
    fi
done

QT_QPA_PLATFORM=offscreen "$edit" "$survey" 201 || status=1
exit $status
