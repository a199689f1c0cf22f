#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The manual pages: each formats with no warning from groff and gives man-db a NAME line
# it can read (lexgrog), and each translation under man/<language>/ names the same
# options as its English page, so that a translation does not fall behind.
# Usage: check_man_pages.sh SOURCE_DIR. Exits 77 (skipped) without groff.
set -eu
source=$1
if ! command -v groff >/dev/null; then
    echo "groff is missing (apt-get install groff); the manual pages are not checked"
    exit 77
fi

english() {
    case $(basename "$1") in
    rivulox-calc.1) echo "$source/cli/rivulox-calc.1" ;;
    *) echo "$source/resources/$(basename "$1")" ;;
    esac
}
options() {
    grep -o '\\-\\-[a-z][a-z\\-]*' "$1" | sort -u
}

status=0
for page in "$source"/cli/*.1 "$source"/resources/*.1 "$source"/man/*/*.1; do
    # -k reads the page's coding tag (the translations are UTF-8).
    warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        printf '%s:\n%s\n' "$page" "$warnings"
        status=1
    fi
    if command -v lexgrog >/dev/null && ! lexgrog "$page" >/dev/null; then
        echo "$page: lexgrog finds no NAME line"
        status=1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for page in "$source"/man/*/*.1; do
    original=$(english "$page")
    if [ ! -f "$original" ]; then
        echo "$page: there is no English page $original"
        status=1
        continue
    fi
    options "$original" >"$work/english"
    options "$page" >"$work/translated"
    if ! diff -u "$work/english" "$work/translated" >"$work/differences"; then
        printf '%s names other options than %s:\n' "$page" "$original"
        cat "$work/differences"
        status=1
    fi
done
exit $status
