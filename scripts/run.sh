#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program and opens the test window.
# Extra arguments go to CMake, e.g. -DVELK_BANK=content/language/bank.txt
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset run "$@"
cmake --build build --parallel "$(nproc)"
exec build/ui/velk
