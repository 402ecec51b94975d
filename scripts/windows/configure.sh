#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a cross build of the program for 64-bit Windows against the Qt
# that scripts/windows/qt.sh built.
#   scripts/windows/configure.sh QT_DIR BUILD_DIR BANK_FILE [cmake arguments...]
# The bank checker runs while building, so it is built for this machine
# first (BUILD_DIR/host) and handed to the cross build (BUILD_DIR/x86_64).
set -euo pipefail
cd "$(dirname "$0")/../.."
qt=$(realpath "$1") dir=$(realpath -m "$2") bank=$(realpath "$3")
shift 3

source scripts/lib.sh
cmake -S . -B "$dir/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVELK_BANK="$bank" >/dev/null
cmake --build "$dir/host" --target velk_bankcheck

# The Qt build tree is used as it is: the toolchain adds it to the places
# where a cross build may find packages.
mkdir -p "$dir/x86_64"
toolchain="include(\"$PWD/cmake/mingw-w64.cmake\")
list(APPEND CMAKE_FIND_ROOT_PATH \"$qt\")"
# Rewritten only when it changes, so a rerun does not configure anew.
[ "$(cat "$dir/toolchain.cmake" 2>/dev/null)" = "$toolchain" ] ||
  printf '%s\n' "$toolchain" > "$dir/toolchain.cmake"
cmake -S . -B "$dir/x86_64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$dir/toolchain.cmake" -DCMAKE_PREFIX_PATH="$qt" \
  "${velk_host_qt_flags[@]}" \
  -DVELK_BANK="$bank" -DVELK_BANKCHECK="$dir/host/content/velk_bankcheck" "$@"
