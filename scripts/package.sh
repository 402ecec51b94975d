#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes one test's own Debian package from a question bank:
#   scripts/package.sh content/language/bank.txt
# writes dist/velk-<id>_<version>_amd64.deb (program /usr/bin/velk-<id>, its
# bank file, menu entry, icons, manual page and licence) and prints its path
# last. The package is made by the test maker (velk-teacher make --deb) from
# the kit: the pupil's program, built once with Debian's hardening flags in
# build-pkg/, and the templates. The id is the bank's 'id:' line or its
# folder's name. build-pkg/ and dist/ are below VELK_PACKAGE_DIR if set,
# else below the source folder.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
velk_bank_argument "scripts/package.sh BANK-FILE" "$@"
bank=$(realpath -- "$1")
cd "$(dirname "$0")/.."
scripts/deps.sh dpkg-dev libarchive-dev
out=${VELK_PACKAGE_DIR:-$PWD}

# Debian's own compiler and linker hardening, as its packages are built.
cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
cxxflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)

build="$out/build-pkg"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" --target velk_teacher --parallel "$(nproc)" >&2
mkdir -p "$out/dist"
made=$(VELK_KIT_DIR="$build/kit" "$build/teacher/velk-teacher" make "$bank" --deb --out "$out/dist")
# It prints the path, two blanks and the size (in the locale's words).
realpath "${made%  *}"
