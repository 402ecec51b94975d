#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine (ctest's emulator for a cross build).
# Wine hides QT_* variables from Windows programs unless they come as
# WINEQT_*, so they are handed on so. The platform is not: Qt's offscreen
# platform on Windows sees only Qt's own font folder, not the system's Times
# New Roman, so the window tests use the windows platform on the display.
for name in $(compgen -e); do
  case $name in
    QT_QPA_PLATFORM) ;;
    QT_*) export "WINE$name=${!name}" ;;
  esac
done
exec wine "$@"
