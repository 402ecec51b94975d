#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the teacher's proof sheet of a question bank:
#   scripts/sheet.sh content/geometry/bank.txt
# makes dist/velk-<id>-sheet.pdf (A4: title, settings, every question with
# its options, the right one marked, its figure beside them, in phrase mode
# the phrase completed with the key, and its solution) and prints its path
# last. It holds the answer key: print it, do not hand it to pupils.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
velk_bank_argument "scripts/sheet.sh BANK-FILE" "$@"
bank=$(realpath -- "$1")
cd "$(dirname "$0")/.."
scripts/deps.sh
out=${VELK_PACKAGE_DIR:-$PWD}

tools=$out/build-pkg/tools
cmake -S . -B "$tools" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$tools" --target velk_bankcheck velk_sheet --parallel "$(nproc)" >/dev/null
velk_bank_names "$tools/content/velk_bankcheck" "$bank"
mkdir -p "$out/dist"
pdf="$out/dist/velk-$id-sheet.pdf"
"$tools/sheet/velk_sheet" "$bank" "$pdf"
realpath "$pdf"
