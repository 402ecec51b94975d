#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the tests for 64-bit Windows and runs them under Wine with
# ctest. The tests that need this machine itself (its X server, its cmake,
# the figure generator) are left out of a cross build.
# Extra arguments go to ctest, e.g. -R test_engine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh g++-mingw-w64-x86-64-posix ninja-build wine wine64
qt=$(scripts/windows-qt.sh | tail -n1)

build=$PWD/build-windows/tests
scripts/windows-configure.sh "$qt" "$build" content/geometry/bank.txt \
  -DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR=wine
cmake --build "$build/x86_64" --parallel "${VELK_JOBS:-$(nproc)}"

prefix=$(mktemp -d)
export WINEPREFIX=$prefix/wine WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
wine wineboot -i >/dev/null 2>&1
# The tests load Qt's DLLs and plugins from the Qt build and the runtime
# DLLs from the cross compiler.
gccdir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
win() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
WINEPATH="$(win "$qt/bin");$(win "$gccdir");$(win /usr/x86_64-w64-mingw32/lib)"
QT_PLUGIN_PATH=$(win "$qt/plugins")
export WINEPATH QT_PLUGIN_PATH
ctest --test-dir "$build/x86_64" --output-on-failure "$@"
