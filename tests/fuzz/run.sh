#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers with clang and runs each for a while over its seed
# corpus: fuzz_bank (the bank source reader and checker, corpus/),
# fuzz_bankfile (the program's reader of a test's bank file,
# corpus_bankfile/) and fuzz_import_* (the readers of Aiken, GIFT and
# Moodle XML files, corpus-import/). A crash, a hang, a leak, a bank wrongly let through or
# a test run on it that breaks the engine's rules stops it with a non-zero
# status and leaves the input in build-fuzz/.
# Usage: tests/fuzz/run.sh [seconds]   (default 60, for each fuzzer)
#        tests/fuzz/run.sh --runs N    (N executions each, however long they take)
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
fuzz() {   # name seed-corpus [libFuzzer options]
  local name=$1 seeds=$2 work=build-fuzz/run-$1
  shift 2
  rm -rf "$work"
  mkdir -p "$work/corpus"
  ASAN_OPTIONS="quarantine_size_mb=64:detect_leaks=1" \
  UBSAN_OPTIONS="print_stacktrace=1" \
  "build-fuzz/$name" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 "$@" \
    -artifact_prefix="$work/" -print_final_stats=1 \
    "$work/corpus" "$seeds" 2>"$work/log" || {
    status=$?
    tail -n 60 "$work/log"
    echo "$name failed (status $status); the input is in $work/"
    exit "$status"
  }
  echo "$name:"
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$work/log" || true
}
fuzz fuzz_bank tests/fuzz/corpus -dict=tests/fuzz/bank.dict
fuzz fuzz_bankfile tests/fuzz/corpus_bankfile
for format in aiken gift moodlexml; do
  fuzz "fuzz_import_$format" "tests/fuzz/corpus-import/$format" -dict=tests/fuzz/import.dict
done
