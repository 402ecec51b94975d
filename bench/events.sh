#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Event-cost benchmark (prints figures; not a test): builds the program's
# release configuration and prints the median CPU time of each kind of event.
# Usage: bench/events.sh [runs] [bank-file...]   (default 21 runs, both shipped banks)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ship >/dev/null
cmake --build build-ship --parallel "$(nproc)" --target velk_event_bench >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
build-ship/velk_event_bench "$@"
