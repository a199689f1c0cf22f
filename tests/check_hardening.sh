#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the build into a scratch prefix and checks every installed program with
# hardening-check: position independent, stack protected, fortified, full RELRO and
# immediate binding. Usage: check_hardening.sh BUILD_DIR
#
# A program in which no call has a size the compiler can see (rivulox: its copies
# happen inside Qt) has no fortified calls to find, and hardening-check reports
# "only unprotected functions found". For such a program the check asks instead that
# every source was compiled with -D_FORTIFY_SOURCE, and checks the rest as usual.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fortified_sources() {
    ! grep '"command"' "$build/compile_commands.json" | grep -v -q -- '-D_FORTIFY_SOURCE=[23]'
}

found=0
status=0
for program in "$prefix"/bin/*; do
    found=1
    if report=$(hardening-check --nocfprotection "$program"); then
        echo "$report"
    elif echo "$report" | grep -q "Fortify Source functions: no, only unprotected" &&
        fortified_sources; then
        echo "$report"
        echo " (every source was compiled with -D_FORTIFY_SOURCE; checking the rest)"
        hardening-check --nocfprotection --nofortify "$program" >/dev/null || status=1
    else
        echo "$report"
        status=1
    fi
done
[ "$found" -eq 1 ] || { echo "nothing was installed under $prefix/bin"; exit 1; }
exit $status
