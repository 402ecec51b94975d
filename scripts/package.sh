#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds one test's own Debian package from a question bank:
#   scripts/package.sh content/language/bank.txt
# writes dist/velk-<id>_<version>_amd64.deb (program /usr/bin/velk-<id>, its
# menu entry, icons, manual page and licence) and prints its path last.
# The id is the bank's 'id:' line or its folder's name. The builds go to
# build-pkg/ and the package to dist/, both below VELK_PACKAGE_DIR if set
# (the package test keeps its own), else below the source folder.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/package.sh BANK-FILE" >&2; exit 2; }
bank=$(realpath -- "$1")
cd "$(dirname "$0")/.."
scripts/deps.sh dpkg-dev file
out=${VELK_PACKAGE_DIR:-$PWD}
# Reproducible packages: the times the embedded resources and the .deb carry
# are those of the last commit, so two builds of one commit, wherever and
# whenever they run, give the same bytes (with the path map of the flags below).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=$(date -d 2026-12-11T12:00:00Z +%s)
fi
export SOURCE_DATE_EPOCH

# The bank checker reads the id, title and size the package is named with.
tools=$out/build-pkg/tools
cmake -S . -B "$tools" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$tools" --target velk_bankcheck --parallel "$(nproc)" >/dev/null
check="$tools/content/velk_bankcheck"
id=$("$check" --id "$bank")
title=$("$check" --title "$bank")
positions=$("$check" --positions "$bank")

# Debian's own compiler and linker hardening, as its packages are built.
cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
cxxflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)

build="$out/build-pkg/$id"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DVELK_BANK="$bank" -DVELK_PACKAGE_ID="$id" \
  -DVELK_TEST_TITLE="$title" -DVELK_TEST_POSITIONS="$positions" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# Only the program goes into the package.
cmake --build "$build" --target velk --parallel "$(nproc)"
rm -f "$build"/velk-"$id"_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p "$out/dist"
deb=$(ls "$build"/velk-"$id"_*_amd64.deb)
cp "$deb" "$out/dist/"
realpath "$out/dist/$(basename "$deb")"
