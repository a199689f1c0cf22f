#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a C++ file of the project differs from what clang-format makes of it.
set -eu
clang_format=${1:-clang-format}
git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs -r "$clang_format" --dry-run -Werror
