#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the test for Windows PCs and checks it under Wine:
#   scripts/windows.sh BANK_FILE
# writes dist/velk-<id>-windows-x86_64.zip, one folder that runs where it is
# unpacked (the program, the Qt and MinGW DLLs it loads, a README in
# Bulgarian, the licences). The first run also builds Qt for Windows, which
# takes long; later runs reuse it. The last line printed is the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: scripts/windows.sh BANK_FILE" >&2
  exit 2
fi
bank=$(realpath "$1")
# Reproducible zips: every time stamp is the last commit's (see package.sh).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=$(date -d 2026-12-11T12:00:00Z +%s)
fi
export SOURCE_DATE_EPOCH

scripts/deps.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build \
  zip unzip "${velk_wine_packages[@]}"
qt=$(scripts/windows/qt.sh | tail -n1)

build=$PWD/build-windows/program
# No link time in the .exe header, so two builds give the same file.
scripts/windows/configure.sh "$qt" "$build" "$bank" -DBUILD_TESTING=OFF \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp
cmake --build "$build/x86_64" --target velk
# The bank's id names the program and the zip.
id=$("$build/host/content/velk_bankcheck" --id "$bank")
name=velk-$id

stage=$build/stage/$name
rm -rf "$build/stage"
# The program with its plug-ins, DLLs and licences.
scripts/windows/collect.sh "$qt" "$build/x86_64/ui/velk.exe" "$stage" "$name"
# The test's questions, in the bank file the program reads beside it.
"$build/host/content/velk_bankcheck" "$bank" "$stage/$name.bank"

# A README for the school, with Windows line ends and a byte order mark so
# that Notepad shows the Cyrillic text.
{
  printf '\xef\xbb\xbf'
  sed -e "s/@NAME@/$name/g" -e '/^#/d' scripts/windows/README.txt | sed 's/$/\r/'
} > "$stage/README.txt"

# No file of the zip shows the bank's text, nor the program its keywords.
cmake --build "$build/host" --target velk_bankscan >/dev/null
"$build/host/content/velk_bankscan" "$bank" "$stage/$name.exe" "$stage"

mkdir -p dist
zip=$PWD/dist/$name-windows-x86_64.zip
rm -f "$zip"
# Fixed times and order, no owners: the same zip from every build.
find "$build/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$build/stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X "$zip" -@)

# The zip as a school gets it, unpacked and started under Wine.
# The title the window carries (settings row 3).
title=$("$build/host/content/velk_bankcheck" --title "$bank")
scripts/windows/smoke.sh "$zip" "$build/smoke" "$title"
echo "$zip"
