# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the start-up benchmarks: start_xvfb WIDTHxHEIGHT starts a private Xvfb,
# waits until it takes clients and exports DISPLAY; its id is in xvfb_pid, for the
# caller's clean-up. Needs $work, a scratch folder.

xvfb_pid=
start_xvfb() {
    command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
    # Xvfb writes its display number to fd 3 once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    tries=0
    while [ ! -s "$work/display" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || { echo "run.sh: Xvfb did not start" >&2; exit 2; }
        sleep 0.1
    done
    DISPLAY=:$(cat "$work/display")
    export DISPLAY QT_QPA_PLATFORM=xcb
}
