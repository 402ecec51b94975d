#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
# --long: the long sanitizer and fuzzing run instead (not part of CI).
if [[ "${1:-}" == --long ]]; then
  exec scripts/long_test.sh
fi
scripts/deps.sh
# Validators for the install and package tests, lintian and poppler for the
# package and proof-sheet tests, unzip and msitools to look into the kit's
# zip and MSI, clang and libFuzzer for the fuzz run, xdotool for the
# program's start-up test.
scripts/deps.sh desktop-file-utils appstream lintian dpkg-dev file poppler-utils unzip msitools \
  clang-14 libclang-rt-14-dev xdotool
export QT_QPA_PLATFORM=offscreen
cmake --preset test
cmake --build build-test --parallel "$(nproc)"
ctest --test-dir build-test --output-on-failure

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
source scripts/lib.sh
velk_sanitizer_env
cmake --preset asan
cmake --build build-asan --parallel "$(nproc)"
ctest --test-dir build-asan --output-on-failure

# Every reader (bank source, bank file, other tools' files) against 40 s
# of fuzzed input each.
tests/fuzz/run.sh 40
