#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the test for Windows PCs as the teacher's kit makes it, and checks
# it under Wine:
#   scripts/windows.sh BANK_FILE
# writes dist/velk-<id>-windows-x86_64.zip, one folder that runs where it is
# unpacked (the program, the test's bank file, the Qt and MinGW DLLs, a
# README in Bulgarian, the licences). The kit (scripts/teacher-kit.sh, in
# build-kit/) carries the one pupil's program for Windows; its first build
# also builds Qt for Windows, which takes long; later runs reuse both. The
# last line printed is the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
source scripts/lib.sh
velk_bank_argument "scripts/windows.sh BANK-FILE" "$@"
bank=$(realpath "$1")
scripts/deps.sh unzip "${velk_wine_packages[@]}"

# The kit with the pupil's program for Windows; the bank checker and the
# scan beside it.
scripts/teacher-kit.sh >&2
kit=$PWD/build-kit/linux
cmake --build "$kit" --target velk_bankcheck velk_bankscan >/dev/null

mkdir -p dist
made=$(VELK_KIT_DIR="$kit/kit" "$kit/teacher/velk-teacher" make "$bank" --zip --out dist)
# It prints the path and the size.
zip=$(realpath "${made%  * bytes}")

# No file of the zip shows the bank's text, nor the program its keywords.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
velk_bank_names "$kit/content/velk_bankcheck" "$bank"
name=velk-$id
"$kit/content/velk_bankscan" "$bank" "$work/$name/$name.exe" "$work"

# The zip as a school gets it, unpacked and started under Wine; its window
# carries the test's title.
scripts/windows/smoke.sh "$zip" "build-windows/smoke" "$title"
echo "$zip"
