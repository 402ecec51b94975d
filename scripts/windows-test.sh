#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows build under Wine, on a virtual X display:
#   scripts/windows-test.sh            the tests, the installer check, the kit check
#   scripts/windows-test.sh --msi      the installer check only
#   scripts/windows-test.sh --kit      the teacher's kit check only
#   scripts/windows-test.sh ARGS...    the tests only, ARGS to ctest (-R test_engine)
# The tests are cross-built for 64-bit Windows and run with ctest; those
# that need this machine itself (its X server, its cmake, the figure
# generator) are left out of a cross build. The installer check builds the
# geometry and language packages (scripts/windows-msi.sh) and installs,
# upgrades and removes them with msiexec (scripts/windows/msi-check.sh).
# The kit check builds the teacher's kit for Windows
# (scripts/windows-teacher-kit.sh) and checks it under Wine: its make against
# the Debian kit's, the files it makes, its window, its MSI
# (scripts/windows/teacher-kit-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
# The window tests open real windows: on a virtual X display, through Wine.
velk_virtual_display "$0" "$@"
scripts/deps.sh g++-mingw-w64-x86-64-posix ninja-build "${velk_wine_packages[@]}"

tests=1 msi=1 kit=1
if [ "${1:-}" = --msi ]; then
  tests="" kit="" && shift
elif [ "${1:-}" = --kit ]; then
  tests="" msi="" && shift
elif [ $# -gt 0 ]; then
  msi="" kit=""
fi

if [ -n "$tests" ]; then (
  qt=$(scripts/windows/qt.sh | tail -n1)
  build=$PWD/build-windows/tests
  scripts/windows/configure.sh "$qt" "$build" content/geometry/bank.txt \
    -DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh"
  cmake --build "$build/x86_64" --parallel "${VELK_JOBS:-$(nproc)}"

  prefix=$(mktemp -d)
  trap 'velk_wine_stop; rm -rf "$prefix"' EXIT
  velk_wine_prefix "$prefix/wine"
  # The tests load Qt's DLLs and plugins from the Qt build and the runtime
  # DLLs from the cross compiler.
  gccdir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
  win() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
  WINEPATH="$(win "$qt/bin");$(win "$gccdir");$(win /usr/x86_64-w64-mingw32/lib)"
  QT_PLUGIN_PATH=$(win "$qt/plugins")
  # Without a console Qt Test would write to the debugger; this keeps stdout.
  export WINEPATH QT_PLUGIN_PATH QT_FORCE_STDERR_LOGGING=1
  ctest --test-dir "$build/x86_64" --output-on-failure "$@"
) fi

if [ -n "$msi" ]; then
  # Each package is built and checked on its own, as a school gets it.
  packages=()
  for bank in content/geometry/bank.txt content/language/bank.txt; do
    packages+=("$(scripts/windows-msi.sh "$bank" | tail -n1)")
  done
  scripts/windows/msi-check.sh "${packages[@]}" build-windows/msi-check
fi

if [ -n "$kit" ]; then
  made=$(scripts/windows-teacher-kit.sh | tee >(cat >&2) | tail -n2)
  # The newer test package of the installer check is written on this machine.
  cmake --build build-kit/linux --target velk_msiwrite >&2
  VELK_MSIWRITE=$PWD/build-kit/linux/maker/msi/velk_msiwrite \
    scripts/windows/teacher-kit-check.sh "$(tail -n1 <<<"$made")" "$(head -n1 <<<"$made")" \
    build-windows/teacher-kit-check
fi
