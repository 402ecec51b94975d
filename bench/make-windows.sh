#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The test maker's times on Windows, under Wine, beside those on Linux, for
# each of a test's four files and for all four together (a new process each
# run, as a teacher starts it), with the same kit folder on both sides:
#   bench/make-windows.sh [BANK] [RUNS]     (content/geometry/bank.txt, 5 runs)
# Windows: velk-teacher.exe of the kit's zip (scripts/windows-teacher-kit.sh);
# Linux: the Debian kit's build of the same (build-kit/linux). The row
# "start" is `velk-teacher --help`: the process and its DLLs alone, which
# under Wine is mostly Wine's own cost. Prints medians and ranges in ms.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
bank=$(realpath -- "${1:-content/geometry/bank.txt}")
runs=${2:-5}

zip=${VELK_TEACHER_ZIP:-$(scripts/windows-teacher-kit.sh | tail -n1)}
teacher=$PWD/build-kit/linux/teacher/velk-teacher
export VELK_KIT_DIR=$PWD/build-kit/linux/kit

work=$(mktemp -d)
trap 'velk_wine_stop; rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
velk_wine_prefix "$work/prefix"
# Wine's server stays up between the runs, as Windows does on a PC.
velk_wine_stop
wineserver -w
wineserver -p
winbank=$(velk_winpath "$bank")
winout=$(velk_winpath "$work/out")

# One side's times for one row: prints "median min max".
times() {
  local side=$1 what=$2 start i t=()
  local args=(make --"$what")
  [ "$what" = all ] && args=(make)
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/out"
    start=$(date +%s%N)
    if [ "$side" = linux ]; then
      if [ "$what" = start ]; then "$teacher" --help >/dev/null
      else QT_QPA_PLATFORM=offscreen "$teacher" "${args[@]}" "$bank" --out "$work/out" >/dev/null 2>&1; fi
    else
      if [ "$what" = start ]; then (cd "$work/velk-teacher" && wine velk-teacher.exe --help >/dev/null)
      else (cd "$work/velk-teacher" && wine velk-teacher.exe "${args[@]}" "$winbank" --out "$winout" >/dev/null); fi
    fi || { echo "$side $what: failed" >&2; return 1; }
    t+=($((($(date +%s%N) - start) / 1000000)))
  done
  printf '%s\n' "${t[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'
}

# One warm-up each, so that neither side pays for a cold disk cache.
times linux all >/dev/null
times wine all >/dev/null
echo "Under $(wine --version); $runs runs each; bank $(basename "$(dirname "$bank")")/$(basename "$bank")"
printf '%-7s %24s %24s %8s\n' "" "Linux median (min-max)" "Wine median (min-max)" "Wine/Linux"
for what in start deb zip msi sheet all; do
  read -r lm lmin lmax < <(times linux "$what")
  read -r wm wmin wmax < <(times wine "$what")
  printf '%-7s %10d ms (%4d-%4d) %10d ms (%4d-%4d) %8.2f\n' "$what" "$lm" "$lmin" "$lmax" "$wm" "$wmin" "$wmax" \
    "$(awk -v a="$wm" -v b="$lm" 'BEGIN { print (b > 0) ? a / b : 0 }')"
done
echo "Goal: all four files within 5000 ms on Windows"
