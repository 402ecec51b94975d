#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's preview of a question bank:
#   scripts/preview.sh content/geometry/bank.txt
# opens the pupil's window over the bank file and the teacher's panel beside
# it; every save of the file (or of its figures, or of figures.txt beside
# it) shows at once. It shows the answers: keep it on the teacher's machine.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
velk_bank_argument "scripts/preview.sh BANK-FILE" "$@"
bank=$(realpath -- "$1")
[ -f "$bank" ] || { echo "$1: there is no such bank file" >&2; exit 2; }
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${VELK_PREVIEW_BUILD:-$PWD/build-preview}
if [ -z "${VELK_PREVIEW_BUILD:-}" ]; then
  cmake --preset preview >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target velk_preview --parallel "$(nproc)" >/dev/null
exec "$build/preview/velk-preview" "$bank"
