#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the bank-file fuzzer and the import fuzzers with clang and runs
# each for a while over its seed corpus. A crash, a hang, a leak, a bank the checker wrongly passes or
# a test run on it that breaks the engine's rules stops it with a non-zero
# status and leaves the input in build-fuzz/.
# Usage: tests/fuzz/run.sh [seconds]   (default 60)
#        tests/fuzz/run.sh --runs N    (N executions, however long they take)
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ "${1:-}" == --runs ]]; then
  limit=(-runs="${2:?--runs needs a count}")
else
  limit=(-max_total_time="${1:-60}")
fi

cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz --parallel "$(nproc)"

# New inputs go to a scratch corpus; the seeds in the tree stay as written.
work=build-fuzz/run
rm -rf "$work"
mkdir -p "$work/corpus"
ASAN_OPTIONS="quarantine_size_mb=64:detect_leaks=1" \
UBSAN_OPTIONS="print_stacktrace=1" \
build-fuzz/fuzz_bank "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
  -dict=tests/fuzz/bank.dict -artifact_prefix="$work/" -print_final_stats=1 \
  "$work/corpus" tests/fuzz/corpus 2>"$work/log" || {
  status=$?
  tail -n 60 "$work/log"
  echo "fuzz_bank failed (status $status); the input is in $work/"
  exit "$status"
}
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$work/log" || true

# The readers of Aiken, GIFT and Moodle XML files, each as long again.
for format in aiken gift moodlexml; do
  mkdir -p "$work/$format"
  ASAN_OPTIONS="quarantine_size_mb=64:detect_leaks=1" \
  UBSAN_OPTIONS="print_stacktrace=1" \
  "build-fuzz/fuzz_import_$format" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/import.dict -artifact_prefix="$work/$format-" -print_final_stats=1 \
    "$work/$format" "tests/fuzz/corpus-import/$format" 2>"$work/$format.log" || {
    status=$?
    tail -n 60 "$work/$format.log"
    echo "fuzz_import_$format failed (status $status); the input is in $work/"
    exit "$status"
  }
  echo "fuzz_import_$format:"
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$work/$format.log" || true
done
