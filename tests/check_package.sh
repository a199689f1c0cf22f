#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Validates the desktop entry and the AppStream metadata, builds the Debian package and
# checks it with lintian; in CI (as root) installs it and runs the installed programs:
# rivulox-calc on the worked example, rivulox under Xvfb until its window is mapped.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR. Exits 77 (skipped) where it may not
# install packages.
set -eu
build=$1
source=$2

desktop-file-validate "$source"/resources/*.desktop
appstreamcli validate --no-net "$source"/resources/*.metainfo.xml

rm -f "$build"/rivulox_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/rivulox_*.deb)
lintian --fail-on error "$deb"

if [ "${CI:-}" != true ] || [ "$(id -u)" -ne 0 ]; then
    echo "Not installing $deb: that happens only in CI, as root."
    exit 77
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >/dev/null

expected=$(printf '11.24 gal/hr\n0.188 gal/min\n42.56 L/hr\n11.84 cm\302\263/s')
actual=$(LC_ALL=C /usr/bin/rivulox-calc 20 "1 cup")
if [ "$actual" != "$expected" ]; then
    printf 'installed rivulox-calc printed:\n%s\n' "$actual"
    exit 1
fi
echo "installed rivulox-calc: ok"

xvfb-run -a sh -c '
    /usr/bin/rivulox & program=$!
    for _ in $(seq 300); do
        if xwininfo -root -tree | grep -q "\"Rivulox\""; then
            echo "installed rivulox: window mapped"
            kill $program
            exit 0
        fi
        sleep 0.1
    done
    kill $program
    echo "installed rivulox: no window within 30 seconds"
    exit 1'
