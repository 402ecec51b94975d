#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the tests for 64-bit Windows and runs them under Wine with
# ctest. The tests that need this machine itself (its X server, its cmake,
# the figure generator) are left out of a cross build.
# Extra arguments go to ctest, e.g. -R test_engine.
set -euo pipefail
# The window tests open real windows: on a virtual X display, through Wine.
if [ -z "${VELK_WINE_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" env VELK_WINE_DISPLAY=1 "$0" "$@"
fi
cd "$(dirname "$0")/.."
scripts/deps.sh g++-mingw-w64-x86-64-posix ninja-build wine wine64 fonts-liberation2 xvfb xauth
qt=$(scripts/windows-qt.sh | tail -n1)

build=$PWD/build-windows/tests
scripts/windows-configure.sh "$qt" "$build" content/geometry/bank.txt \
  -DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh"
cmake --build "$build/x86_64" --parallel "${VELK_JOBS:-$(nproc)}"

prefix=$(mktemp -d)
export WINEPREFIX=$prefix/wine WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
wine wineboot -i >/dev/null 2>&1
# Times New Roman, as every Windows has it: Liberation Serif has its measures.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
  /t REG_SZ /d 'Liberation Serif' /f >/dev/null 2>&1
# The tests load Qt's DLLs and plugins from the Qt build and the runtime
# DLLs from the cross compiler.
gccdir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
win() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
WINEPATH="$(win "$qt/bin");$(win "$gccdir");$(win /usr/x86_64-w64-mingw32/lib)"
QT_PLUGIN_PATH=$(win "$qt/plugins")
# Without a console Qt Test would write to the debugger; this keeps stdout.
export WINEPATH QT_PLUGIN_PATH QT_FORCE_STDERR_LOGGING=1
ctest --test-dir "$build/x86_64" --output-on-failure "$@"
