#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Compiles the Windows resource script with windres and reads the compiled resources
# back, failing unless they carry Rivulox's version record and icon as Explorer shows
# them (Properties > Details).
#
#   tests/check_version_resource.sh [WINDRES [RC_FILE [WORK_DIR]]]
set -eu

windres=${1:-x86_64-w64-mingw32-windres}
rc_file=${2:-resources/rivulox.rc}
work_dir=${3:-build/mingw/version-resource}

mkdir -p "$work_dir"
# The script names its icon relative to its own folder.
"$windres" -I "$(dirname "$rc_file")" -O res -o "$work_dir/rivulox.res" "$rc_file"
"$windres" -i "$work_dir/rivulox.res" -O rc -o "$work_dir/rivulox.res.rc"
# One statement a line, without the indentation: "VALUE "FileVersion", "1.00"".
sed 's/^[[:space:]]*//' "$work_dir/rivulox.res.rc" >"$work_dir/read-back.txt"

failed=0
expect() { # what it means, the line as windres writes it back
    if grep -Fqx -- "$2" "$work_dir/read-back.txt"; then
        echo "ok      $1"
    else
        echo "MISSING $1: $2"
        failed=1
    fi
}

expect "fixed file version 1.0.0.0" 'FILEVERSION 1, 0, 0, 0'
expect "fixed product version 1.0.0.0" 'PRODUCTVERSION 1, 0, 0, 0'
expect "an application" 'FILETYPE 0x1'
expect "strings in US English, Unicode" 'BLOCK "040904B0"'
expect "file version text" 'VALUE "FileVersion", "1.00"'
expect "product version text" 'VALUE "ProductVersion", "1.00"'
expect "product name" 'VALUE "ProductName", "Rivulox"'
expect "comments" 'VALUE "Comments", "Calculates Flow"'
expect "internal name" 'VALUE "InternalName", "Rivulox"'
expect "original file name" 'VALUE "OriginalFilename", "Rivulox.exe"'
expect "translation matching the string table" 'VALUE "Translation", 0x409, 1200'
# windres writes the icon group as: "IDI_ICON1" 14 /* RT_GROUP_ICON */ MOVEABLE ...
if grep -q 'RT_GROUP_ICON' "$work_dir/read-back.txt"; then
    echo "ok      program icon"
else
    echo "MISSING program icon: no icon group"
    failed=1
fi

if [ "$failed" -ne 0 ]; then
    echo "$rc_file: the compiled version record differs; windres reads it back as:" >&2
    sed -n '/VERSIONINFO/,$p' "$work_dir/read-back.txt" >&2
    exit 1
fi
