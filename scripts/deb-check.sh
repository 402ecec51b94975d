#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A test's Debian package on a fresh Debian 12, as a school's PC gets it:
#   scripts/deb-check.sh velk-<id>_<version>_amd64.deb [SHOT.png]
# makes a minimal Debian 12 root (debootstrap --variant=minbase) in
# VELK_DEB_ROOT (/tmp/debroot), installs the package there with apt-get,
# starts its program on a virtual X display and waits for its window, which
# it saves to SHOT.png (default: the package's name beside it). Needs root
# (or sudo) and the network; not part of CI.
set -euo pipefail
deb=${1:-}
[ -f "$deb" ] || { echo "usage: scripts/deb-check.sh velk-ID_VERSION_amd64.deb [SHOT.png]" >&2; exit 2; }
deb=$(realpath "$deb")
shot=$(realpath -m "${2:-${deb%.deb}.png}")
cd "$(dirname "$0")/.."
scripts/deps.sh debootstrap dpkg-dev
package=$(dpkg-deb --field "$deb" Package)
source scripts/lib.sh
velk_fresh_root "${VELK_DEB_ROOT:-/tmp/debroot}"
velk_root_install "$deb"
velk_in_root dpkg -L "$package" | grep -E "^/usr/(bin|share/$package)/" >&2

# The display and the tools that watch it come after the package, so that
# the package alone had to bring what its program needs.
echo "== $package on a virtual display" >&2
velk_in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  xvfb xauth xdotool imagemagick </dev/null >/dev/null
cat <<'INNER' | $velk_sudo tee "$velk_root/tmp/start.sh" >/dev/null
#!/bin/sh
"/usr/bin/$1" 2>/tmp/stderr.txt &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
[ -n "$window" ] || { echo "FAIL: no window"; cat /tmp/stderr.txt; kill "$pid"; exit 1; }
echo "Window \"$(xdotool getwindowname "$window")\" of $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
import -window root /tmp/shot.png
kill "$pid"
INNER
$velk_sudo chmod +x "$velk_root/tmp/start.sh"
velk_in_root xvfb-run -a -s "-screen 0 1024x768x24" /tmp/start.sh "$package"
$velk_sudo cp "$velk_root/tmp/shot.png" "$shot"
echo "deb check passed: $package installs and starts on a fresh Debian 12; its window is in $shot"
