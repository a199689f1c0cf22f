#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# run_with_atspi.sh PYTHON CLIENT PROGRAM
#
# Starts PROGRAM the way a blind user's desktop runs it and lets CLIENT, a Python
# script, read it the way a screen reader does: a private X server (Xvfb), a private
# D-Bus session bus, the accessibility bus and its registry (at-spi2-core), and the
# program on the xcb platform with Qt's AT-SPI bridge switched on. Every process this
# script starts is ended by its id when it exits, however it exits.
#
# Exit status: CLIENT's; 77 (skipped) when a tool is missing, except under CI=true,
# where the test command installs them all and a missing one is a failure.
set -u

python=$1
client=$2
program=$3

skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $1 (CI installs it through scripts/install-deps)" >&2
        exit 1
    fi
    echo "SKIP: $1" >&2
    exit 77
}

libexec=""
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/x86_64-linux-gnu/at-spi2-core; do
    if [ -x "$dir/at-spi-bus-launcher" ] && [ -x "$dir/at-spi2-registryd" ]; then
        libexec=$dir
        break
    fi
done
[ -n "$libexec" ] || skip "at-spi-bus-launcher and at-spi2-registryd not found (package at-spi2-core)"
command -v Xvfb >/dev/null || skip "Xvfb not found (package xvfb)"
command -v dbus-daemon >/dev/null || skip "dbus-daemon not found (package dbus)"
command -v dbus-send >/dev/null || skip "dbus-send not found (package dbus)"
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
    2>/dev/null || skip "$python cannot load Atspi (packages python3-gi, gir1.2-atspi-2.0)"
[ -x "$program" ] || { echo "FAIL: no program at $program" >&2; exit 1; }

work=$(mktemp -d)
started=""

# Waits up to $1 seconds for the command after it to succeed.
poll() {
    limit=$(($1 * 10))
    shift
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -ge "$limit" ]; then
            return 1
        fi
        sleep 0.1
    done
}

# The ids of the processes below pid, children first.
descendants() {
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        descendants "$child"
        echo "$child"
    done
}

gone() {
    [ -z "$(ps -o pid= -p "$1" 2>/dev/null)" ]
}

finish() {
    status=$?
    trap - EXIT INT TERM
    # Newest first: the program, the registry, the accessibility bus launcher, the
    # session bus, the X server. The children of each (the launcher's dbus-daemon) go
    # first, and their parent is given the time to collect them before it ends.
    for pid in $started; do
        for each in $(descendants "$pid"); do
            kill "$each" 2>/dev/null
            poll 10 gone "$each"
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
    exit "$status"
}

trap finish EXIT
trap 'exit 2' INT TERM

# A home of its own: the program's settings and recovery copies stay in it and go with
# it, and no copy left by an earlier run offers itself to be restored.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export HOME="$work"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

# The X server writes its display number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started="$! $started"
if ! poll 60 test -s "$work/display"; then
    echo "FAIL: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$work/display")"

# A session bus of our own that starts nothing on demand: every service on it is one
# that this script started and ends.
cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/session.conf" --nofork --print-address=3 \
    3>"$work/session-bus" 2>"$work/dbus.log" &
started="$! $started"
if ! poll 60 test -s "$work/session-bus"; then
    echo "FAIL: the session bus did not start:" >&2
    cat "$work/dbus.log" >&2
    exit 1
fi
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
export DBUS_SESSION_BUS_ADDRESS

has_owner() {
    dbus-send "$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$2" | grep -q 'boolean true'
}

# The accessibility bus, announced on the session bus as org.a11y.Bus.
"$libexec/at-spi-bus-launcher" --launch-immediately --a11y=1 2>"$work/launcher.log" &
started="$! $started"
if ! poll 60 has_owner --session org.a11y.Bus; then
    echo "FAIL: at-spi-bus-launcher did not start:" >&2
    cat "$work/launcher.log" >&2
    exit 1
fi
a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')

# The registry: it lists the programs and relays which events the clients listen to.
AT_SPI_BUS_ADDRESS="$a11y_bus" "$libexec/at-spi2-registryd" 2>"$work/registry.log" &
started="$! $started"
if ! poll 60 has_owner "--bus=$a11y_bus" org.a11y.atspi.Registry; then
    echo "FAIL: at-spi2-registryd did not start:" >&2
    cat "$work/registry.log" >&2
    exit 1
fi

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$program" 2>"$work/program.log" &
program_pid=$!
started="$program_pid $started"

"$python" "$client" "$(basename "$program")" "$program_pid"
result=$?
if [ -s "$work/program.log" ]; then
    echo "--- what the program wrote on standard error:"
    cat "$work/program.log"
fi
exit "$result"
