#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Save-to-window benchmark of the teacher's preview (prints figures; not a
# test): builds the release configuration and runs bench/preview_reload.cpp
# under Xvfb. Goal: at most 100 ms from a save to the window showing it.
# Usage: bench/preview_reload.sh [runs] [bank-file]   (default 21 runs, the geometry bank)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset ship >/dev/null
cmake --build build-ship --parallel "$(nproc)" --target velk_preview_bench >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x900x24" build-ship/velk_preview_bench "$@"
