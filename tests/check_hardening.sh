#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the build into a scratch prefix and checks every installed program with
# hardening-check: position independent, stack protected, fortified, full RELRO,
# immediate binding and control-flow protection. Usage: check_hardening.sh BUILD_DIR
#
# Two findings of hardening-check have a fallback, each checked another way:
# - A program in which no call has a size the compiler can see (rivulox: its copies
#   happen inside Qt) has no fortified calls to find, and hardening-check reports
#   "only unprotected functions found". The check then asks that every source was
#   compiled with -D_FORTIFY_SOURCE.
# - The linker marks a program as protected against control-flow hijacking (CET:
#   IBT and shadow stack) only when every object linked in is marked. Where the C
#   library's start files (crt1.o, crti.o, crtn.o) carry no such mark, as on Debian 12,
#   no program can show it; the check then asks that every object file of the build
#   is marked, which -fcf-protection=full gives.
# Every source must also have been compiled with -D_GLIBCXX_ASSERTIONS, which no
# program shows.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fortified_sources() {
    ! grep '"command"' "$build/compile_commands.json" | grep -v -q -- '-D_FORTIFY_SOURCE=[23]'
}

cet_marked() { # object file
    readelf -n "$1" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'
}

start_files_unmarked() {
    for name in Scrt1.o crti.o crtn.o; do
        cet_marked "$(${CXX:-c++} -print-file-name=$name)" || return 0
    done
    return 1
}

# The build's own object files, leaving out CMake's compiler checks.
objects_marked() {
    objects=$(find "$build" -name '*.o' ! -path '*/CMakeFiles/[0-9]*')
    [ -n "$objects" ] || return 1
    for object in $objects; do
        cet_marked "$object" || { echo " $object carries no CET mark"; return 1; }
    done
}

found=0
status=0
if grep '"command"' "$build/compile_commands.json" | grep -v -q -- '-D_GLIBCXX_ASSERTIONS'; then
    echo "a source was compiled without -D_GLIBCXX_ASSERTIONS"
    status=1
fi
for program in "$prefix"/bin/*; do
    found=1
    if report=$(hardening-check "$program"); then
        echo "$report"
        continue
    fi
    echo "$report"
    skip=""
    if echo "$report" | grep -q "Fortify Source functions: no, only unprotected" &&
        fortified_sources; then
        echo " (every source was compiled with -D_FORTIFY_SOURCE)"
        skip="$skip --nofortify"
    fi
    if echo "$report" | grep -q "Control flow integrity: no" && start_files_unmarked &&
        objects_marked; then
        echo " (the C library's start files carry no CET mark; every object file of the" \
            "build does)"
        skip="$skip --nocfprotection"
    fi
    if [ -z "$skip" ]; then
        status=1
    else
        echo " (checking the rest)"
        # shellcheck disable=SC2086
        hardening-check $skip "$program" >/dev/null || status=1
    fi
done
[ "$found" -eq 1 ] || { echo "nothing was installed under $prefix/bin"; exit 1; }
exit $status
