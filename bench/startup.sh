#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark (prints figures; not a test). Starts the test program, a
# bare Qt window of the same size and a window with the same widgets but no
# engine and no bank (bench/same_widgets.cpp) several times each under Xvfb,
# and prints the median time from process start to the window being mapped,
# the CPU time the process has used by then, the resident memory once it is
# shown, and the ratios of the program to each.
# Usage: bench/startup.sh [runs]   (default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-11}"
[ "$runs" = --inside ] && runs="$2"
settle_ms=500    # RSS is read this long after the window is mapped

velk=build-ship/ui/velk
bare=build-ship/bench/bare_window
same=build-ship/bench/same_widgets
waitmap=build-ship/bench/waitmap
if [ "${1:-}" != --inside ]; then
  scripts/deps.sh libx11-dev
  cmake --preset ship >/dev/null
  cmake --build build-ship --parallel "$(nproc)" --target velk velk_unscramble_bench
  cmake -S bench -B build-ship/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-ship/bench --parallel "$(nproc)"
fi

measure() {   # program -> "ms kB"
  "$waitmap" "$settle_ms" "$1"
}

run_all() {
  local i
  # One warm-up each, so all start from a warm file cache.
  measure "$velk" >/dev/null
  measure "$bare" >/dev/null
  measure "$same" >/dev/null
  # They alternate, so a busy moment of the machine hits all alike, and
  # each round starts with the next one, so none always follows the same
  # program (the X server is still tidying up after the one before).
  local names=(velk bare same) programs=("$velk" "$bare" "$same") j k
  for ((i = 0; i < runs; i++)); do
    for ((j = 0; j < 3; j++)); do
      k=$(((i + j) % 3))
      echo "${names[k]} $(measure "${programs[k]}")"
    done
  done
}

# Under Xvfb the script runs itself again to do the measuring.
if [ "${1:-}" = --inside ]; then
  run_all
  exit
fi
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
results=$(xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$runs")

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
med() { awk -v p="$1" -v f="$2" '$1 == p { print $f }' <<<"$results" | median; }
v_ms=$(med velk 2); v_kb=$(med velk 3); v_cpu=$(med velk 4)
b_ms=$(med bare 2); b_kb=$(med bare 3); b_cpu=$(med bare 4)
s_ms=$(med same 2); s_kb=$(med same 3); s_cpu=$(med same 4)

echo "runs per program: $runs (alternating, after one warm-up each)"
printf '%-14s %10s %10s %10s\n' "" "map ms" "CPU ms" "VmRSS kB"
printf '%-14s %10.1f %10.1f %10d\n' "velk" "$v_ms" "$v_cpu" "$v_kb"
printf '%-14s %10.1f %10.1f %10d\n' "bare window" "$b_ms" "$b_cpu" "$b_kb"
printf '%-14s %10.1f %10.1f %10d\n' "same widgets" "$s_ms" "$s_cpu" "$s_kb"
awk -v a="$s_ms" -v b="$b_ms" -v c="$s_kb" -v d="$b_kb" \
  'BEGIN { printf "same widgets / bare window: time %.2f, memory %.2f (the floor itself)\n", a / b, c / d }'
awk -v a="$v_ms" -v b="$b_ms" -v c="$v_kb" -v d="$b_kb" \
  'BEGIN { printf "velk / bare window:  time %.2f, memory %.2f (target: both at most 1.10)\n", a / b, c / d }'
awk -v a="$v_ms" -v b="$s_ms" -v c="$v_kb" -v d="$s_kb" \
  'BEGIN { printf "velk / same widgets: time %.2f, memory %.2f (target: both at most 1.05)\n", a / b, c / d }'
build-ship/velk_unscramble_bench
