#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Validates the desktop entry and the AppStream metadata, builds the Debian package and
# checks it with lintian and that it recommends fonts for labels in any script; in CI (as root) installs it and runs the installed programs:
# rivulox-calc on the worked example, rivulox and rivulox-survey under Xvfb until their
# windows are mapped.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR. Exits 77 (skipped) where it may not
# install packages.
set -eu
build=$1
source=$2

desktop-file-validate "$source"/resources/*.desktop
appstreamcli validate --no-net "$source"/resources/*.metainfo.xml
# The survey document's MIME type: the database builds from it and names its glob.
mime=$(mktemp -d)
mkdir -p "$mime/mime/packages"
cp "$source"/resources/*.xml "$mime/mime/packages/"
rm -f "$mime"/mime/packages/*.metainfo.xml
XDG_DATA_HOME="$mime" XDG_DATA_DIRS="$mime" update-mime-database "$mime/mime" >/dev/null 2>&1
grep -q 'rivulox-survey' "$mime/mime/globs2" || { echo "the MIME type did not build"; exit 1; }
rm -rf "$mime"

rm -f "$build"/rivulox_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/rivulox_*.deb)
lintian --fail-on error "$deb"
# Fonts for labels in any script, recommended so that they are installed by default.
recommends=$(dpkg-deb -f "$deb" Recommends)
for font in fonts-noto-core fonts-noto-cjk; do
    case ", $recommends," in
    *", $font,"*) ;;
    *) echo "the package does not recommend $font: Recommends: $recommends"; exit 1 ;;
    esac
done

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

for window in "rivulox Rivulox" "rivulox-survey untitled.rivulox-survey - Rivulox Survey"; do
    # shellcheck disable=SC2086
    set -- $window
    name=$1
    shift
    # A loaded machine can take long over a first start; the wait ends as soon as the
    # window is there, and a program that never maps one is shown with what was there.
    # The programs draw on the virtual display, whatever platform the caller's shell
    # names (a developer's QT_QPA_PLATFORM=offscreen maps no window).
    xvfb-run -a env -u QT_QPA_PLATFORM sh -c '
        /usr/bin/$0 & program=$!
        for _ in $(seq 900); do
            if xwininfo -root -tree | grep -q "\"$1\""; then
                echo "installed $0: window mapped"
                kill $program
                exit 0
            fi
            if ! kill -0 $program 2>/dev/null; then
                wait $program
                echo "installed $0: ended with status $? before its window was mapped"
                exit 1
            fi
            sleep 0.1
        done
        echo "installed $0: no window within 90 seconds; the windows there were:"
        xwininfo -root -tree | head -n 40
        kill $program
        exit 1' "$name" "$*"
done
