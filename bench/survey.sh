#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# rivulox-calc survey --summary --format json on a 1,000,000-row CSV of fill times beside
# GNU datamash working out the mean, sample deviation and first quartile of the same
# column, run in turns; prints the ratios of the median times and of the peak memory.
# Goals: at most 0.35 times datamash's time and 1.5 times its memory. Then the peak memory
# of the full report in each format (text, json, csv) against the --summary run's, read
# from a file and from a pipe, and of the survey saved as a document with --output; goal:
# at most 2 times.
# Usage: bench/survey.sh [build directory, default build/release] [runs, default 7]
set -eu
build=${1:-build/release}
runs=${2:-7}
calc="$build/cli/rivulox-calc"
command -v datamash >/dev/null || { echo "datamash is missing: scripts/install-deps datamash"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
    print "emitter,seconds"
    srand(7)
    for (i = 1; i <= 1000000; i++) printf "E%d,%.1f\n", i, 15 + rand() * 15
}' >"$work/zone.csv"

# One run: wall-clock seconds and peak resident KiB, appended to a file per program.
once() {
    name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" <"$work/zone.csv" >"$work/$name.out"
    cat "$work/time" >>"$work/$name.runs"
}
i=0
while [ "$i" -lt "$runs" ]; do
    once rivulox "$calc" survey - --summary --format json --container "1 cup"
    once datamash datamash -t, --header-in mean 2 sstdev 2 q1 2
    i=$((i + 1))
done

# The answer is checked after the timed runs: a million readings, none skipped.
grep -q '"count": 1000000' "$work/rivulox.out" || { echo "rivulox-calc lost readings"; exit 1; }
grep -q '"skipped": \[\]' "$work/rivulox.out" || { echo "rivulox-calc skipped rows"; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
r_time=$(cut -d' ' -f1 "$work/rivulox.runs" | median)
d_time=$(cut -d' ' -f1 "$work/datamash.runs" | median)
r_mem=$(cut -d' ' -f2 "$work/rivulox.runs" | median)
d_mem=$(cut -d' ' -f2 "$work/datamash.runs" | median)
status=0
awk -v rt="$r_time" -v dt="$d_time" -v rm="$r_mem" -v dm="$d_mem" 'BEGIN {
    printf "rivulox-calc survey %.2f s, datamash %.2f s, time ratio %.2f (goal <= 0.35)\n", rt, dt, rt / dt
    printf "peak memory %.1f MiB against %.1f MiB, ratio %.2f (goal <= 1.5)\n", rm / 1024, dm / 1024, rm / dm
    if (rt / dt > 0.35 || rm / dm > 1.5) exit 1
}' || status=1

# Peak resident KiB of one run reading the CSV file (or a pipe, with "pipe").
peak() {
    from=$1
    shift
    if [ "$from" = pipe ]; then
        cat "$work/zone.csv" | /usr/bin/time -f "%M" -o "$work/time" "$calc" survey - "$@" >/dev/null
    else
        /usr/bin/time -f "%M" -o "$work/time" "$calc" survey "$work/zone.csv" "$@" >/dev/null
    fi
    cat "$work/time"
}
for source in file pipe; do
    summary=$(peak $source --summary --container "1 cup")
    for format in text json csv; do
        full=$(peak $source --format $format --container "1 cup")
        awk -v f="$format" -v from="$source" -v full="$full" -v s="$summary" 'BEGIN {
            printf "--format %-4s from a %s: peak memory %.1f MiB, %.2f times --summary (%.1f MiB; goal <= 2)\n", f, from, full / 1024, full / s, s / 1024
            if (full / s > 2) exit 1
        }' || status=1
    done
    saved=$(peak $source --summary --container "1 cup" --output "$work/zone.rivulox-survey")
    awk -v from="$source" -v saved="$saved" -v s="$summary" 'BEGIN {
        printf "--output a document from a %s: peak memory %.1f MiB, %.2f times --summary (goal <= 2)\n", from, saved / 1024, saved / s
        if (saved / s > 2) exit 1
    }' || status=1
done
# The saved document holds every reading.
"$calc" survey "$work/zone.rivulox-survey" --summary --format json | grep -q '"count": 1000000' ||
    { echo "the saved document lost readings"; exit 1; }
exit $status
