#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt's base module (Core, Gui, Widgets, Test, the windows platform
# plugin and the JPEG plugin) for 64-bit Windows with MinGW-w64, from
# Debian's own qt6-base source, which is the same version as the host's Qt
# tools.
# The build lands in a cache folder outside the clone and is reused: a second
# run only checks that it is complete. The last line printed is the folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh

version=$velk_qt_version
cache=$velk_qt_cache
build=$cache/build
# libQt6EntryPoint.a holds the WinMain that a windowed program starts from.
targets=(Widgets Test QWindowsIntegrationPlugin QJpegPlugin lib/libQt6EntryPoint.a)
stamp=$build/.velk-built
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${targets[*]}" ]; then
  echo "$build"
  exit 0
fi

# The cross compiler, the source package tools and the build tool.
scripts/deps.sh g++-mingw-w64-x86-64-posix dpkg-dev ninja-build xz-utils

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# apt-get source needs the deb-src type on the Debian entry.
sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$sources" ] && ! grep -q '^Types:.*deb-src' "$sources"; then
  echo "Enabling deb-src in $sources"
  $sudo sed -i '0,/^Types: deb$/s//Types: deb deb-src/' "$sources"
  $sudo apt-get update -qq
fi

mkdir -p "$cache"
qtsrc=$cache/qtbase-everywhere-src-$version
if [ ! -f "$qtsrc/CMakeLists.txt" ]; then
  dl=$cache/download
  mkdir -p "$dl"
  (cd "$dl" && apt-get source --download-only qt6-base)
  orig=$(ls "$dl"/qt6-base_"$version"*.orig.tar.xz | head -n1)
  rm -rf "$qtsrc.part" && mkdir -p "$qtsrc.part"
  tar -xJf "$orig" -C "$qtsrc.part" --strip-components=1
  mv "$qtsrc.part" "$qtsrc"
fi

# Qt remembers its toolchain file, so it keeps its own copy beside the build.
[ -f "$cache/mingw-w64.cmake" ] || cp cmake/mingw-w64.cmake "$cache/mingw-w64.cmake"
if [ ! -f "$build/build.ninja" ]; then
  # wintab is not in Debian's source, so no tablet input (the program takes
  # none); OpenGL stays on because 6.4's windows plugin does not build without.
  cmake -G Ninja -S "$qtsrc" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64.cmake" \
    "${velk_host_qt_flags[@]}" \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DCMAKE_BUILD_TYPE=Release \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_tabletevent=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$cache/install"
fi
jobs=${VELK_JOBS:-$(nproc)}
ninja -C "$build" -j "$jobs" "${targets[@]}"
echo "${targets[*]}" > "$stamp"
echo "$build"
