# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows scripts: the Qt they build against, and the Wine
# set-up that the smoke run, the tests, the installer checks and the
# start-up benchmark share. The pieces every script shares are in lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Qt for Windows is built from Debian's own qt6-base source, the version of
# the host's Qt tools (moc, rcc), and cached outside the clone.
velk_qt_version=6.4.2
velk_qt_cache=${VELK_QT_CACHE:-$HOME/.cache/velk/qt-$velk_qt_version-mingw}

# What running a Windows program here needs.
velk_wine_packages=(wine wine64 xvfb xauth xdotool imagemagick fonts-liberation2)

# Runs the calling script again on a virtual X display of its own, unless it
# already runs on one:   velk_virtual_display "$0" "$@"
velk_virtual_display() {
  [ -n "${VELK_VIRTUAL_DISPLAY:-}" ] && return 0
  exec xvfb-run -a -s "-screen 0 1024x768x24" env VELK_VIRTUAL_DISPLAY=1 "$(realpath "$1")" "${@:2}"
}

# A fresh 64-bit Wine prefix in the folder $1, used from here on.
velk_wine_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
  # No .NET or browser engine: Wine would offer to download them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wine wineboot -i >/dev/null 2>&1
  # Windows has Times New Roman; here Liberation Serif, drawn to the same
  # measures, stands in for it.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
    /t REG_SZ /d 'Liberation Serif' /f >/dev/null 2>&1
}

# Ends every Windows program of the prefix, and Wine's server with them.
velk_wine_stop() {
  wineserver -k 2>/dev/null || true
}
