# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix,
# the thread model that has std::thread) and runs what it builds under Wine, so that
# ctest and gtest_discover_tests work as on a native build.
#
#   cmake -S . -B build/mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DRIVULOX_WINDOWS=OFF -DRIVULOX_BENCH=OFF

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RIVULOX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RIVULOX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RIVULOX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RIVULOX_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only; programs (Wine, clang-format)
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${RIVULOX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread go into each .exe, so it runs under Wine (or on
# a Windows machine) without the MinGW DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The 64-bit loader directly: the "wine" wrapper looks for a 32-bit Wine first and
# warns on every run when there is none. WINEDEBUG=-all keeps Wine's own messages out
# of the programs' output; without mscoree and mshtml, Wine never offers to download
# Mono or Gecko when it sets up a new prefix.
find_program(RIVULOX_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(RIVULOX_WINE64 NAMES wine64 wine)
if(RIVULOX_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${RIVULOX_WINE64})
endif()
