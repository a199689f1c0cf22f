#!/bin/sh
# Fails when a C++ file of the project differs from what clang-format makes of it.
set -eu
clang_format=${1:-clang-format}
git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs -r "$clang_format" --dry-run -Werror
