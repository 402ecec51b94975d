#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows build under Wine, on a virtual X display:
#   scripts/windows-test.sh            the tests, the installer check, the kit check
#   scripts/windows-test.sh --msi      the installer check only
#   scripts/windows-test.sh --kit      the teacher's kit check only
#   scripts/windows-test.sh ARGS...    the tests only, ARGS to ctest (-R test_engine)
# The tests are cross-built for 64-bit Windows and run with ctest; those
# that need this machine itself (its X server, its cmake, the figure
# generator) are left out of a cross build. The installer check writes the
# geometry and language packages as the teacher's kit does (one program,
# the installer template, each test's bank file) and installs, upgrades
# and removes them with msiexec (scripts/windows/msi-check.sh).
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

tests=1 msi=1 kitcheck=1
if [ "${1:-}" = --msi ]; then
  tests="" kitcheck="" && shift
elif [ "${1:-}" = --kit ]; then
  tests="" msi="" && shift
elif [ $# -gt 0 ]; then
  msi="" kitcheck=""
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
  WINEPATH=""
  for d in $(velk_mingw_dll_dirs "$qt"); do
    WINEPATH+="${WINEPATH:+;}$(velk_winpath "$d")"
  done
  QT_PLUGIN_PATH=$(velk_winpath "$qt/plugins")
  # Without a console Qt Test would write to the debugger; this keeps stdout.
  export WINEPATH QT_PLUGIN_PATH QT_FORCE_STDERR_LOGGING=1
  ctest --test-dir "$build/x86_64" --output-on-failure "$@"
) fi

if [ -n "$msi" ]; then
  # The packages as the teacher's kit writes them: one pupil's program for
  # Windows, the installer template built from it once, and each test's
  # bank file put into its own package by the MSI writer (velk_msiwrite).
  scripts/deps.sh wixl msitools python3 libmsi-dev libgcab-dev
  qt=$(scripts/windows/qt.sh | tail -n1)
  kit=$PWD/build-windows/kit
  scripts/windows/configure.sh "$qt" "$kit" content/geometry/bank.txt -DBUILD_TESTING=OFF \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp
  cmake --build "$kit/x86_64" --target velk
  scripts/windows/collect.sh "$qt" "$kit/x86_64/ui/velk.exe" "$kit/program" velk
  python3 maker/msi/template.py "$kit/program" ui/icons/velk.ico "$kit/template.msi"
  cmake --build "$kit/host" --target velk_bankcheck velk_msiwrite
  packages=()
  for bank in content/geometry/bank.txt content/language/bank.txt; do
    id=$("$kit/host/content/velk_bankcheck" --id "$bank")
    title=$("$kit/host/content/velk_bankcheck" --title "$bank")
    version=$("$kit/host/content/velk_bankcheck" --version "$bank")
    [ -n "$version" ] || version=$(sed -n 's/^project(velk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    "$kit/host/content/velk_bankcheck" "$bank" "$kit/velk-$id.bank"
    "$kit/host/maker/msi/velk_msiwrite" "$kit/template.msi" "$kit/velk-$id-x64.msi" \
      "$id" "$title" "$version" "$kit/velk-$id.bank"
    packages+=("$kit/velk-$id-x64.msi")
  done
  VELK_MSIWRITE=$kit/host/maker/msi/velk_msiwrite \
    scripts/windows/msi-check.sh "${packages[@]}" build-windows/msi-check
fi

if [ -n "$kitcheck" ]; then
  made=$(scripts/windows-teacher-kit.sh | tee >(cat >&2) | tail -n2)
  # The newer test package of the installer check is written on this machine.
  cmake --build build-kit/linux --target velk_msiwrite >&2
  VELK_MSIWRITE=$PWD/build-kit/linux/maker/msi/velk_msiwrite \
    scripts/windows/teacher-kit-check.sh "$(tail -n1 <<<"$made")" "$(head -n1 <<<"$made")" \
    build-windows/teacher-kit-check
fi
