#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A real crash: rivulox-survey runs on a private X server (Xvfb) and gets three readings
# typed into it from outside with xdotool, as a person's keyboard would; its timer writes
# the recovery copy, and it is killed with SIGKILL. Started again, it asks whether to
# restore the copy, and the copy of a second stopped program beside it; Enter takes the
# offered answer, Yes. It then writes a copy of its own for each, and the readings must
# be in them. Last, a third start gets a reading and SIGTERM before its first copy is due:
# the reading must be in a copy with its lock, and no new copy of a save left behind.
# Usage: survey_recovery_test.sh PROGRAM
# Exit status 77 (skipped) when Xvfb or xdotool is missing, except under CI=true.
set -u
program=$1

skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $1 (CI installs it through scripts/install-deps)" >&2
        exit 1
    fi
    echo "SKIP: $1" >&2
    exit 77
}
command -v Xvfb >/dev/null || skip "Xvfb not found (package xvfb)"
command -v xdotool >/dev/null || skip "xdotool not found (package xdotool)"

work=$(mktemp -d)
pid=
xvfb=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM

fail() {
    echo "FAIL: $1"
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log"):"; cat "$log"; }
    done
    exit 1
}

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb LC_ALL=C LANG=C
export RIVULOX_SURVEY_RECOVERY_SECONDS=1
unset WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
folder="$XDG_DATA_HOME/Rivulox/rivulox-survey/recovery"

# The X server writes its display number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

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

# The keyboard to the program's window whose title matches $1, once it is shown; there
# is no window manager, so the focus is set directly.
focus() {
    window=$(xdotool search --sync --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | tail -n 1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window"
}

"$program" 2>"$work/first.log" &
pid=$!
focus "untitled" || fail "the survey window did not show"
# Three fill times into the table's time cell, each ended with Enter.
for time in 20 41.5 22; do
    xdotool type --delay 30 "$time" && xdotool key Return || fail "xdotool could not type"
done
first=$(copy_with_readings) || fail "no recovery copy with the readings within 30 s"
echo "recovery copy written: $(basename "$first")"
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=

[ -f "$first.lock" ] || fail "the killed program left no lock beside its copy"

# A second program that stopped the same way: its copy, too, must be offered.
extra="$folder/$(cat /proc/sys/kernel/random/uuid).rivulox-survey"
cp "$first" "$extra"
cp "$first.lock" "$extra.lock"

"$program" 2>"$work/second.log" &
pid=$!
# The questions come before the survey window takes any key, one for each copy.
for copy in first second; do
    focus "^Rivulox Survey$" || fail "no question about the $copy recovery copy"
    xdotool key Return
    sleep 0.5
done
for _ in $(seq 300); do
    [ -f "$first" ] || [ -f "$extra" ] || break
    sleep 0.1
done
[ ! -f "$first" ] && [ ! -f "$extra" ] || fail "the restarted program did not take both copies"
for _ in $(seq 300); do
    [ "$(grep -l '41.5' "$folder"/*.rivulox-survey 2>/dev/null | wc -l)" -eq 2 ] && break
    sleep 0.1
done
[ "$(grep -l '41.5' "$folder"/*.rivulox-survey 2>/dev/null | wc -l)" -eq 2 ] ||
    fail "the two restored surveys have no copies of their own with the readings"
second=$(copy_with_readings) || fail "the restored survey lacks the readings"
[ "$second" != "$first" ] || fail "no copy of the restarted program's own"
echo "restored: the readings are back in two windows ($(basename "$second"))"

kill "$pid"
wait "$pid" 2>/dev/null
pid=

# Ended by SIGTERM (kill, the session ending) with a reading typed and no copy written
# yet (the next is ten minutes off): the reading goes into a recovery copy, which keeps
# its lock so that the next start offers it, and no new copy of a save is left behind.
rm -rf "$folder"
RIVULOX_SURVEY_RECOVERY_SECONDS=600 "$program" 2>"$work/third.log" &
pid=$!
focus "untitled" || fail "the survey window did not show a third time"
xdotool type --delay 30 "37.5" && xdotool key Return || fail "xdotool could not type"
# The title's "*" says the reading is in.
for _ in $(seq 300); do
    xdotool search --onlyvisible --pid "$pid" --name 'untitled[.]rivulox-survey[*]' \
        >/dev/null 2>&1 && break
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 143 ] || fail "after SIGTERM: exit status $status, not the signal's (143)"
third=$(grep -l '37.5' "$folder"/*.rivulox-survey 2>/dev/null | head -n 1)
[ -n "$third" ] || fail "after SIGTERM: the typed reading has no recovery copy"
[ -f "$third.lock" ] || fail "after SIGTERM: the recovery copy has no lock, so it is not offered"
if ls -a "$folder" | grep -q '[.]saving-'; then
    fail "after SIGTERM: a new copy of a save was left behind"
fi
echo "SIGTERM: the reading kept in $(basename "$third")"

# SIGTERM in the middle of a save of a large survey: the save ends first, then the
# program, and no new copy of the save is left beside the file. The program is stopped
# while its new copy is there, then sent the signal.
big="$work/big.rivulox-survey"
awk 'BEGIN {
    printf "{\"format\": \"rivulox-survey\", \"version\": 1, \"readings\": ["
    for (i = 0; i < 100000; i++) {
        printf "%s{\"emitter\": \"E%d\", \"seconds\": %d.5}", (i ? ", " : ""), i, 20 + i % 7
    }
    print "]}"
}' >"$big"
saving() {
    for copy in "$big".saving-*; do
        [ -e "$copy" ] && return 0
    done
    return 1
}
rm -rf "$folder" # nothing to offer first
"$program" "$big" 2>"$work/fourth.log" &
pid=$!
focus "big" || fail "the large survey did not open"
xdotool type --delay 30 "30" && xdotool key Return || fail "xdotool could not type"
for _ in $(seq 300); do
    xdotool search --onlyvisible --pid "$pid" --name 'big[.]rivulox-survey[*]' \
        >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool key ctrl+s || fail "xdotool could not press Ctrl+S"
stopped=
for _ in $(seq 300000); do
    if saving; then
        kill -STOP "$pid"
        saving && stopped=yes
        break
    fi
done
[ -n "$stopped" ] || fail "the save ended before the program could be stopped in the middle of it"
kill -TERM "$pid"
kill -CONT "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 143 ] || fail "SIGTERM in a save: exit status $status, not the signal's (143)"
saving && fail "SIGTERM in a save: its new copy was left behind"
grep -q '"E99999"' "$big" || fail "SIGTERM in a save: the survey is no longer whole"
echo "SIGTERM in a save: the save ended whole and left no new copy"
exit 0
