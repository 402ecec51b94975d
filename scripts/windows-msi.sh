#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a test's Windows Installer package as the teacher's kit makes it,
# for schools that install software on many PCs at once (msiexec /i ...
# /qn, group policy):
#   scripts/windows-msi.sh BANK_FILE
# writes dist/velk-<id>-x64.msi and prints its path as the last line. It
# installs the program and the test's bank file per machine into Program
# Files\VELK\<id> with a Start-menu shortcut named after the test, and is
# listed among the installed programs with the test's title. Its upgrade
# code comes from the test's id and its version from the bank's 'version:'
# line: a package of a higher version replaces the installed one, other
# tests install beside it. The kit is scripts/teacher-kit.sh's (build-kit/);
# scripts/windows-test.sh --msi checks such packages under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
velk_bank_argument "scripts/windows-msi.sh BANK-FILE" "$@"
bank=$(realpath "$1")
scripts/teacher-kit.sh >&2
kit=$PWD/build-kit/linux
mkdir -p dist
made=$(VELK_KIT_DIR="$kit/kit" "$kit/teacher/velk-teacher" make "$bank" --msi --out dist)
realpath "${made%  * bytes}"
