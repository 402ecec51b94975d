#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks a Windows zip of the test into a fresh Wine prefix on a virtual X
# display and checks its window there (window-check.sh):
#   scripts/windows/smoke.sh ZIP [SHOT_DIR [TEST_TITLE]]
# Screenshots of the window go to SHOT_DIR.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
velk_virtual_display "$0" "$@"
zip=$(realpath "$1")
shots=$(realpath -m "${2:-$PWD}")
test_title=${3:-ВЕЛК}

work=$(mktemp -d)
trap 'velk_wine_stop; rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work/unpacked"
exe=$(ls "$work"/unpacked/*/velk-*.exe)
velk_wine_prefix "$work/prefix"
"$here/window-check.sh" "$exe" "$shots" "$test_title"
echo "Windows smoke run passed; screenshots in $shots"
