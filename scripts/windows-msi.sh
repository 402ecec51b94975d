#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a test's Windows Installer package, for schools that install
# software on many PCs at once (msiexec /i ... /qn, group policy):
#   scripts/windows-msi.sh BANK_FILE
# writes dist/velk-<id>-x64.msi and prints its path as the last line. It
# holds the folder of the Windows zip that scripts/windows.sh builds and
# checks (run first, with the same cached Qt), installs it per machine into
# Program Files\VELK\<id> with a Start-menu shortcut named after the test,
# and is listed among the installed programs with the test's title. Its
# upgrade code comes from the test's id: a package of a higher version
# replaces the installed one, other tests install beside it.
# The version is the program's; VELK_MSI_VERSION=X.Y.Z gives another, e.g.
# a higher one for a corrected bank (Windows compares only X.Y.Z).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: scripts/windows-msi.sh BANK_FILE" >&2
  exit 2
fi
bank=$(realpath "$1")
version=${VELK_MSI_VERSION:-$(sed -n 's/^project(velk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)}
if ! [[ $version =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || [ "${BASH_REMATCH[1]}" -gt 255 ] ||
   [ "${BASH_REMATCH[2]}" -gt 255 ] || [ "${BASH_REMATCH[3]}" -gt 65535 ]; then
  echo "windows-msi.sh: \"$version\" is no package version (X.Y.Z, X and Y up to 255, Z up to 65535)" >&2
  exit 2
fi
scripts/deps.sh wixl msitools python3 unzip

# The zip, built and checked under Wine; its output is shown as it comes.
zip=$(scripts/windows.sh "$bank" | tee >(cat >&2) | tail -n1)
build=$PWD/build-windows/program
id=$("$build/host/content/velk_bankcheck" --id "$bank")
title=$("$build/host/content/velk_bankcheck" --title "$bank")

folder=$PWD/build-windows/msi
rm -rf "$folder"
mkdir -p "$folder" dist
unzip -q "$zip" -d "$folder"
scripts/windows/msi.py "$folder/velk-$id" "$id" "$title" "$version" ui/icons/velk.ico \
  "dist/velk-$id-x64.msi" >/dev/null
realpath "dist/velk-$id-x64.msi"
