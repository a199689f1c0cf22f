#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The survey's PDF report, made by rivulox-survey --export-pdf (no window) from surveys
# of 1,000 and 10,000 readings, in turns: the median wall-clock time and peak memory of
# each. Goal: 10,000 readings in at most 5 s. Then, once, 100,000 readings of which one
# has a label of 500,000 characters: its time and memory, to be in proportion.
#
#   bench/survey/report.sh [BUILD_DIR] [ROUNDS]      e.g. bench/survey/report.sh build/release 5
set -eu

build=${1:-build/release}
rounds=${2:-5}
program=$build/rivulox-survey
calc=$build/cli/rivulox-calc
for file in "$program" "$calc"; do
    [ -x "$file" ] || { echo "report.sh: $file is missing; build $build first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export LC_ALL=C LANG=C QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# count fill times of a 1/4 cup around 30 s, through the companion into a document;
# a label of long_label characters at the 500th reading, when given.
survey() { # count name [long_label]
    awk -v n="$1" -v long="${3:-0}" 'BEGIN {
        srand(2011); print "emitter,seconds"
        for (i = 1; i <= n; i++) {
            if (i == 500 && long > 0) {
                printf "\""; for (j = 0; j < long / 10; j++) printf "LongLabel "; printf "\""
            } else printf "E%d", i
            printf ",%.1f\n", 24 + 12 * rand()
        }
    }' >"$work/$2.csv"
    "$calc" survey --container "1/4 cup" --summary --output "$work/$2.rivulox-survey" \
        "$work/$2.csv" >/dev/null
}
survey 1000 small
survey 10000 big

once() { # name
    /usr/bin/time -f "%e %M" -o "$work/time" "$program" --export-pdf "$work/$1.pdf" \
        "$work/$1.rivulox-survey" || { echo "report.sh: the report of $1 failed" >&2; exit 2; }
    head -c 5 "$work/$1.pdf" | grep -q '%PDF-' || { echo "report.sh: $1.pdf is no PDF" >&2; exit 2; }
    cat "$work/time" >>"$work/$1.runs"
}
round=1
while [ "$round" -le "$rounds" ]; do
    once small
    once big
    round=$((round + 1))
done

median() { # file column
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
status=0
for name in small big; do
    case $name in
    small) label="1,000 readings" ;;
    big) label="10,000 readings" ;;
    esac
    awk -v l="$label" -v t="$(median "$work/$name.runs" 1)" -v m="$(median "$work/$name.runs" 2)" \
        -v r="$rounds" 'BEGIN { printf "%-16s %6.2f s  %6.1f MiB  (medians of %d)\n", l, t, m / 1024, r }'
done
awk -v t="$(median "$work/big.runs" 1)" 'BEGIN {
    if (t > 5) { print "10,000 readings: goal (at most 5 s) NOT MET"; exit 1 }
}' || status=1

survey 100000 long 500000
once long
read -r seconds kib <"$work/long.runs"
awk -v t="$seconds" -v m="$kib" 'BEGIN {
    printf "100,000 readings, one label of 500,000 characters: %.2f s, %.1f MiB\n", t, m / 1024
}'
exit $status
