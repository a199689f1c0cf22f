#!/bin/sh
# Installs the build into a scratch prefix and checks every installed program with
# hardening-check: position independent, stack protected, fortified, full RELRO and
# immediate binding. Usage: check_hardening.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
found=0
for program in "$prefix"/bin/*; do
    found=1
    hardening-check --nocfprotection "$program"
done
[ "$found" -eq 1 ] || { echo "nothing was installed under $prefix/bin"; exit 1; }
