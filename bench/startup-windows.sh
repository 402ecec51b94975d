#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark for Windows, under Wine (prints figures; not a test).
# Measures, as bench/startup.sh does on Linux, the median time from process
# start to the mapped window of the test's .exe (the geometry test's
# Windows folder from scripts/windows.sh), of a bare Qt window .exe and of
# the same widgets without engine and bank (bench/bare_window.cpp,
# bench/same_widgets.cpp), cross-built with the same Qt and started from
# the same folder, so all three load the same DLLs. Wine's own start is in
# every figure; its server is kept running between the starts.
# Then the teacher's kit (scripts/windows-teacher-kit.sh): velk-teacher.exe
# to its first window, against the bare window started from the kit's
# folder, which is Wine's and Qt's own cost.
# Usage: bench/startup-windows.sh [runs]   (default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/windows/common.sh
velk_virtual_display "$0" "$@"
runs="${1:-11}"
settle_ms=500    # RSS is read this long after the window is mapped
scripts/deps.sh libx11-dev "${velk_wine_packages[@]}"

# The test's folder, as the zip holds it.
zip=$(scripts/windows.sh content/geometry/bank.txt | tee >(cat >&2) | tail -n1)
qt=$(scripts/windows/qt.sh | tail -n1)
# The yardsticks against the same Qt, with the toolchain the program was
# configured with; stripped as the program is.
cmake -S bench -B build-windows/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/build-kit/windows/toolchain.cmake" -DCMAKE_PREFIX_PATH="$qt" \
  "${velk_host_qt_flags[@]}" >/dev/null
cmake --build build-windows/bench --target bare_window same_widgets >&2
# The waiting for the window happens here, on the X server Wine draws on.
cmake -S bench -B build-ship/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-ship/bench --target waitmap >&2
waitmap=$PWD/build-ship/bench/waitmap

run=$PWD/build-windows/bench/run
rm -rf "$run"
mkdir -p "$run"
unzip -q "$zip" -d "$run"
folder=$(ls -d "$run"/velk-*)
velk=$(basename "$(ls "$folder"/velk-*.exe)")
for p in bare_window same_widgets; do
  x86_64-w64-mingw32-strip --strip-unneeded -o "$folder/$p.exe" "build-windows/bench/$p.exe"
done

trap 'velk_wine_stop; rm -rf "$run/prefix"' EXIT
velk_wine_prefix "$run/prefix"
# Wine's server stays up between the starts, as Windows does on a PC.
velk_wine_stop
wineserver -w
wineserver -p
cd "$folder"
measure() { "$waitmap" "$settle_ms" wine "$1"; }   # program -> "ms kB cpu"

# One warm-up each, then the three in turn, each round starting with the
# next one (see bench/startup.sh).
names=(velk bare same) programs=("$velk" bare_window.exe same_widgets.exe)
for p in "${programs[@]}"; do measure "$p" >/dev/null; done
results=$(
  for ((i = 0; i < runs; i++)); do
    for ((j = 0; j < 3; j++)); do
      k=$(((i + j) % 3))
      echo "${names[k]} $(measure "${programs[k]}")"
    done
  done
)

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
med() { awk -v p="$1" -v f="$2" '$1 == p { print $f }' <<<"$results" | median; }
v_ms=$(med velk 2); v_kb=$(med velk 3); v_cpu=$(med velk 4)
b_ms=$(med bare 2); b_kb=$(med bare 3); b_cpu=$(med bare 4)
s_ms=$(med same 2); s_kb=$(med same 3); s_cpu=$(med same 4)
all() { awk -v p="$1" '$1 == p { printf " %.0f", $2 }' <<<"$results"; }

echo "Under $(wine --version); runs per program: $runs (alternating, after one warm-up each)"
printf '%-14s %10s %10s %10s\n' "" "map ms" "CPU ms" "VmRSS kB"
printf '%-14s %10.1f %10.1f %10d\n' "$velk" "$v_ms" "$v_cpu" "$v_kb"
printf '%-14s %10.1f %10.1f %10d\n' "bare window" "$b_ms" "$b_cpu" "$b_kb"
printf '%-14s %10.1f %10.1f %10d\n' "same widgets" "$s_ms" "$s_cpu" "$s_kb"
echo "map ms, each run: $velk$(all velk); bare$(all bare); same$(all same)"
awk -v a="$s_ms" -v b="$b_ms" 'BEGIN { printf "same widgets / bare window: time %.2f (the floor itself)\n", a / b }'
awk -v a="$v_ms" -v b="$b_ms" -v c="$v_cpu" -v d="$b_cpu" \
  'BEGIN { printf "velk / bare window:  time %.2f, CPU %.2f (target: time at most 1.10)\n", a / b, c / d }'
awk -v a="$v_ms" -v b="$s_ms" 'BEGIN { printf "velk / same widgets: time %.2f\n", a / b }'

# The teacher's kit, from its own folder, against the bare window there.
kitzip=$(cd "$root" && scripts/windows-teacher-kit.sh | tail -n1)
rm -rf "$run/kit"
unzip -q "$kitzip" -d "$run/kit"
cp "$folder/bare_window.exe" "$run/kit/velk-teacher/"
cd "$run/kit/velk-teacher"
names=(kit bare) programs=(velk-teacher.exe bare_window.exe)
for p in "${programs[@]}"; do measure "$p" >/dev/null; done
results=$(
  for ((i = 0; i < runs; i++)); do
    for ((j = 0; j < 2; j++)); do
      k=$(((i + j) % 2))
      echo "${names[k]} $(measure "${programs[k]}")"
    done
  done
)
k_ms=$(med kit 2); k_kb=$(med kit 3); k_cpu=$(med kit 4)
b_ms=$(med bare 2); b_kb=$(med bare 3); b_cpu=$(med bare 4)
echo
echo "The teacher's kit, $runs runs each, alternating"
printf '%-17s %10s %10s %10s\n' "" "map ms" "CPU ms" "VmRSS kB"
printf '%-17s %10.1f %10.1f %10d\n' "velk-teacher.exe" "$k_ms" "$k_cpu" "$k_kb"
printf '%-17s %10.1f %10.1f %10d\n' "bare window" "$b_ms" "$b_cpu" "$b_kb"
echo "map ms, each run: kit$(all kit); bare$(all bare)"
awk -v a="$k_ms" -v b="$b_ms" 'BEGIN { printf "velk-teacher / bare window: time %.2f\n", a / b }'
