#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long run, on request only (not part of CI): 100,000 random-event
# sequences under AddressSanitizer and UndefinedBehaviorSanitizer, then
# 1,000,000 executions of the bank fuzzer. Prints counts, times and any
# finding; exits non-zero on a finding.
# Usage: scripts/long_test.sh [SEQUENCES [EXECUTIONS]]   (or scripts/test.sh --long)
set -euo pipefail
cd "$(dirname "$0")/.."
sequences="${1:-100000}"
executions="${2:-1000000}"
scripts/deps.sh
scripts/deps.sh clang-14 libclang-rt-14-dev
export QT_QPA_PLATFORM=offscreen
# A block of 1,000 sequences under the sanitizers can outlast Qt Test's
# five-minute limit per test function on a busy machine.
export QTEST_FUNCTION_TIMEOUT=3600000

source scripts/lib.sh
velk_sanitizer_env
cmake --preset asan >/dev/null
cmake --build build-asan --parallel "$(nproc)" --target test_random_events

findings=0
log=build-asan/long-random-events.log
start=$(date +%s)
status=0
VELK_RANDOM_SEQUENCES="$sequences" build-asan/tests/test_random_events >"$log" 2>&1 || status=$?
random_time=$(( $(date +%s) - start ))
if [[ $status -ne 0 ]]; then
  findings=$((findings + 1))
  grep -E -A3 '^(FAIL!|==[0-9]+==ERROR)|runtime error' "$log" | head -n 40 || tail -n 40 "$log"
fi
ran=$(grep -oE '^QINFO.* ([0-9]+) sequences:' "$log" | grep -oE '[0-9]+ sequences' | awk '{s += $1} END {print s + 0}')

start=$(date +%s)
status=0
tests/fuzz/run.sh --runs "$executions" || status=$?
fuzz_time=$(( $(date +%s) - start ))
[[ $status -eq 0 ]] || findings=$((findings + 1))
executed=$(grep -oE '^stat::number_of_executed_units: [0-9]+' build-fuzz/run/log | grep -oE '[0-9]+$' || echo 0)

echo "random events: $ran of $sequences sequences under ASan+UBSan in ${random_time}s (log: $log)"
echo "fuzzing: $executed executions in ${fuzz_time}s (log: build-fuzz/run/log)"
echo "long run: $findings finding(s)"
[[ $findings -eq 0 ]]
