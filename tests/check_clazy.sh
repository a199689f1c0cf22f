#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs clazy's level 0 and level 1 checks over the Qt code (every .cpp under gui/) with
# the build's compile commands, and fails on any warning. Usage:
#   check_clazy.sh CLAZY_STANDALONE BUILD_DIR SOURCE_DIR
# The build must have run first: the sources include what moc and uic write.
set -eu
clazy=$1
build=$2
source=$3

if [ ! -f "$build/compile_commands.json" ]; then
    echo "$build/compile_commands.json is missing; configure with CMAKE_EXPORT_COMPILE_COMMANDS" >&2
    exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The compile commands are g++'s: clang warns of the options it does not know, which
# is no finding. Warnings are reported as warnings so that every one is listed.
status=0
find "$source/gui" -name '*.cpp' | sort | xargs -r -n 1 -P "$(nproc)" \
    "$clazy" -p "$build" --checks=level0,level1 --header-filter="^$source/" \
    --ignore-dirs="^$build/" \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-unused-command-line-argument \
    --extra-arg=-Wno-error >"$log" 2>&1 || status=$?
cat "$log"
if [ "$status" -ne 0 ] || grep -q 'warning:\|error:' "$log"; then
    # A finding in a header is reported once for every source that includes it.
    echo "clazy: the Qt code has these findings; fix them or say why in the code:" >&2
    grep 'warning:\|error:' "$log" | sort -u >&2
    exit 1
fi
echo "clazy level 0 and 1: no findings in gui/"
