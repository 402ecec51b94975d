#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long the test maker takes for each of a test's four files, and for all
# four together (velk-teacher make, a new process each run, as a teacher
# starts it):
#   bench/make.sh [BANK] [RUNS]     (content/geometry/bank.txt, 5 runs)
# prints the median and the range in milliseconds. The kit is built in
# build-bench/ (Release). Its Windows program is VELK_WINDOWS_PROGRAM_DIR
# if set; otherwise a stand-in of the host's Qt libraries under Windows
# names, about the size of the real one, so that the zip and the MSI
# compress as much.
set -euo pipefail
cd "$(dirname "$0")/.."
bank=$(realpath -- "${1:-content/geometry/bank.txt}")
runs=${2:-5}
build=$PWD/build-bench

windows=${VELK_WINDOWS_PROGRAM_DIR:-}
if [ -z "$windows" ]; then
  windows=$build/stand-in-windows
  rm -rf "$windows"
  mkdir -p "$windows/platforms" "$windows/imageformats" "$windows/third-party-licenses/qt"
  lib=/usr/lib/x86_64-linux-gnu
  for m in Core Gui Widgets DBus; do cp "$lib/libQt6$m.so.6" "$windows/Qt6$m.dll"; done
  cp "$lib"/libstdc++.so.6 "$windows/libstdc++-6.dll"
  cp "$lib"/libicuuc.so.72 "$windows/libicuuc.dll" 2>/dev/null || true
  cp "$lib"/qt6/plugins/platforms/libqxcb.so "$windows/platforms/qwindows.dll"
  cp "$lib"/qt6/plugins/imageformats/libqjpeg.so "$windows/imageformats/qjpeg.dll"
  cp LICENSE* "$windows/"
  cp "$lib/libQt6Core.so.6" "$windows/velk.exe"
  echo "Windows program: a stand-in of the host's Qt libraries, $(du -sm "$windows" | cut -f1) MB" >&2
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVELK_WINDOWS_PROGRAM_DIR="$windows" >/dev/null
cmake --build "$build" --target velk_teacher velk_kit --parallel "$(nproc)" >/dev/null
teacher=$build/teacher/velk-teacher
export VELK_KIT_DIR=$build/kit QT_QPA_PLATFORM=offscreen

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-8s %10s %10s %10s\n' file median min max
for what in deb zip msi sheet all; do
  args=(--"$what")
  [ "$what" = all ] && args=()
  times=()
  for ((i = 0; i < runs; i++)); do
    rm -rf "${out:?}"/*
    start=$(date +%s%N)
    "$teacher" make "$bank" "${args[@]}" --out "$out" >/dev/null 2>"$out.err" || {
      echo "$what: $(grep -v '^QStandardPaths' "$out.err")" >&2; rm -f "$out.err"; continue 2; }
    times+=($((($(date +%s%N) - start) / 1000000)))
  done
  rm -f "$out.err"
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  printf '%-8s %8d ms %7d ms %7d ms\n' "$what" "${sorted[$((runs / 2))]}" "${sorted[0]}" "${sorted[$((runs - 1))]}"
done
