#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A real crash: rivulox-survey gets three readings typed into it, its timer writes the
# recovery copy, and it is killed with SIGKILL. Started again, it restores the copy and
# writes a copy of its own from what it then holds; the readings must be in it.
# Usage: survey_recovery_test.sh PROGRAM
set -eu
program=$1
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen LC_ALL=C LANG=C
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
folder="$XDG_DATA_HOME/Rivulox/rivulox-survey/recovery"

# Waits up to 30 s for a recovery copy holding the readings; prints its name.
copy_with_readings() {
    for _ in $(seq 300); do
        for copy in "$folder"/*.rivulox-survey; do
            if [ -f "$copy" ] && grep -q '41.5' "$copy" && grep -q '"seconds": *20' "$copy" &&
                grep -q '"seconds": *22' "$copy"; then
                echo "$copy"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Three times, each ended with Enter.
keys='20
41.5
22
'
RIVULOX_SURVEY_RECOVERY_SECONDS=1 RIVULOX_SURVEY_TEST_KEYS="$keys" "$program" 2>"$work/first.log" &
pid=$!
first=$(copy_with_readings) || { echo "no recovery copy with the readings within 30 s"; cat "$work/first.log"; exit 1; }
echo "recovery copy written: $(basename "$first")"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=

[ -f "$first.lock" ] || { echo "the killed program left no lock beside its copy"; exit 1; }

RIVULOX_SURVEY_RECOVERY_SECONDS=1 RIVULOX_SURVEY_TEST_RESTORE=yes "$program" 2>"$work/second.log" &
pid=$!
for _ in $(seq 300); do
    [ -f "$first" ] || break
    sleep 0.1
done
[ ! -f "$first" ] || { echo "the restarted program did not take the copy"; cat "$work/second.log"; exit 1; }
second=$(copy_with_readings) || { echo "the restored survey lacks the readings"; cat "$work/second.log"; exit 1; }
[ "$second" != "$first" ] || { echo "no copy of the restarted program's own"; exit 1; }
echo "restored: the readings are back ($(basename "$second"))"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
