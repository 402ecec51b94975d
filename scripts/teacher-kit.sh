#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the teacher's kit as a Debian package:
#   scripts/teacher-kit.sh [--linux-only] [cmake arguments...]
# writes dist/velk-teacher_<version>_amd64.deb and prints its path last. It
# holds velk-teacher (/usr/bin) and the kit (/usr/lib/velk-teacher): the
# pupil's program for Linux, the same program for Windows with its Qt and
# MinGW DLLs, the installer template and the templates every test's files
# are made from. The Windows program is cross-built against Qt for Windows
# (scripts/windows/qt.sh builds it once, which takes long). --linux-only
# leaves Windows out: such a kit makes only the .deb and the proof sheet.
# The builds go to build-kit/ and the package to dist/, below
# VELK_PACKAGE_DIR if set, else below the source folder.
set -euo pipefail
windows=1
if [ "${1:-}" = "--linux-only" ]; then
  windows=0
  shift
fi
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
scripts/deps.sh file ninja-build
out=${VELK_PACKAGE_DIR:-$PWD}
build=$out/build-kit
# Reproducible packages: every time is the last commit's (see package.sh).
source scripts/lib.sh
velk_source_date_epoch

windows_dir=
if [ $windows -eq 1 ]; then
  # The pupil's program for Windows, as a school's PC runs it.
  scripts/deps.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  qt=$(scripts/windows/qt.sh | tail -n1)
  # No link time in the .exe header, so two builds give the same file.
  scripts/windows/configure.sh "$qt" "$build/windows" content/geometry/bank.txt -DBUILD_TESTING=OFF \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp >/dev/null
  cmake --build "$build/windows/x86_64" --target velk >/dev/null
  windows_dir=$build/windows/program
  scripts/windows/collect.sh "$qt" "$build/windows/x86_64/ui/velk.exe" "$windows_dir" velk
fi

# The kit and the pupil's program for Linux, with Debian's own compiler and
# linker hardening, as its packages are built.
cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
cxxflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
linux=$build/linux
cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DVELK_WINDOWS_PROGRAM_DIR="$windows_dir" "$@" >/dev/null
cmake --build "$linux" --target velk_teacher velk_kit --parallel "$(nproc)" >/dev/null

rm -f "$linux"/package-teacher/velk-teacher_*.deb
(cd "$linux" && cpack --config CPackTeacherConfig.cmake >/dev/null)
deb=$(ls "$linux"/package-teacher/velk-teacher_*_amd64.deb)
mkdir -p "$out/dist"
cp "$deb" "$out/dist/"
realpath "$out/dist/$(basename "$deb")"
