#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks with reuse that every file of the project says its copyright and licence,
# in a header or in .reuse/dep5, and that LICENSES holds the text of every licence
# named. Usage: check_licence.sh SOURCE_DIR. Exits 77 (skipped) without reuse.
#
# In a git checkout reuse leaves out what git ignores (the build folders); elsewhere
# (an unpacked source archive) the sources are linted from a copy without them.
set -eu
source=$1
if ! command -v reuse >/dev/null; then
    echo "reuse is missing (apt-get install reuse); the licence check is skipped"
    exit 77
fi
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    exec reuse --root "$source" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$source" --exclude=./build --exclude=./out -cf - . | tar -C "$copy" -xf -
reuse --root "$copy" lint
