#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the Windows program EXE under Wine, in the Wine prefix and on the
# X display set up by the caller (see common.sh), from its own folder as a
# school would start it, and checks the window:
#   scripts/windows/window-check.sh EXE SHOT_DIR TEST_TITLE
# The window must open with its 727 x 463 client area below the menu bar
# and a title line that starts with the test's title, a click on the first
# option must turn the answer strip green, and "Изход" must end the
# program. Screenshots of the window before and after the click go to
# SHOT_DIR. EXE is a path of this machine or of Windows (C:\...).
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../lib.sh"
exe=$1
shots=$(realpath -m "$2")
test_title=$3
mkdir -p "$shots"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || { echo "window-check: no Wine prefix or display" >&2; exit 2; }

work=$(mktemp -d)
pid=""
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "Window check: $*" >&2; exit 1; }

if [[ $exe == [A-Za-z]:\\* ]]; then
  dir=${exe%\\*}
  (cd "$(velk_winpath "$dir" -u)" && exec wine "$exe") &
else
  (cd "$(dirname "$exe")" && exec wine "$(basename "$exe")") &
fi
pid=$!

# The window whose title starts with the test's, compared here: xdotool
# matches names in the locale's encoding, and a machine may have no UTF-8
# locale.
window_of_test() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$test_title"* ]] && { echo "$w"; return; }
  done
}
wid=""
for _ in $(seq 120); do
  wid=$(window_of_test) || true
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 1
done
[ -n "$wid" ] || fail "no window within 120 s"
title=$(xdotool getwindowname "$wid")
eval "$(xdotool getwindowgeometry --shell "$wid")"   # X Y WIDTH HEIGHT
echo "Window \"$title\": ${WIDTH}x$HEIGHT at $X,$Y"
[[ $title == "$test_title"* ]] || fail "the title line does not start with \"$test_title\""

shot() { import -window root "$1"; }
# Colour of a pixel of the client area (x, y from its top-left corner).
pixel() { convert "$1" -format "%[hex:u.p{$((X + $2)),$((Y + top + $3))}]" info: | cut -c1-6; }

# The client area starts below the menu bar, where the window's background
# colour begins at its left edge. A window that has just appeared may not
# be painted yet, so this is looked for again for a while.
top=""
for _ in $(seq 60); do
  shot "$work/start.png"
  column=$(convert "$work/start.png" -crop "1x$HEIGHT+$((X + 1))+$Y" +repage -depth 8 txt:- | tail -n +2)
  top=$(grep -n '#C0C0FF' <<<"$column" | head -n1 | cut -d: -f1) || true
  if [ -n "$top" ]; then top=$((top - 1)); break; fi
  sleep 1
done
[ -n "$top" ] || fail "no client area in the window"
client_h=$((HEIGHT - top))
echo "Client area: ${WIDTH}x$client_h below a menu bar of $top px"
[ "$WIDTH" -eq 727 ] && [ "$client_h" -eq 463 ] || fail "client area is ${WIDTH}x$client_h, not 727x463"

# The answer strip (160, 192; 409 x 13) is red until an option is chosen.
strip_x=360 strip_y=198
[ "$(pixel "$work/start.png" $strip_x $strip_y)" = FF0000 ] || fail "the strip is not red at start"
# The first option button: frame at (8, 160), button at (24, 8) in it.
xdotool mousemove $((X + 40)) $((Y + top + 177)) click 1
green=""
for _ in $(seq 30); do
  shot "$work/answered.png"
  [ "$(pixel "$work/answered.png" $strip_x $strip_y)" = 00FF00 ] && { green=1; break; }
  sleep 1
done
[ -n "$green" ] || fail "the strip did not turn green after a click on the first option"
echo "Strip: red at start, green after a click on the first option"
convert "$work/start.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$shots/windows-start.png"
convert "$work/answered.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$shots/windows-answered.png"

# "Изход" is the first command on the menu bar.
xdotool mousemove $((X + 18)) $((Y + top / 2)) click 1
for _ in $(seq 30); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 30 s after \"Изход\""
wait "$pid" || fail "the program ended with status $? after \"Изход\""
pid=""
echo "Изход: the program ended"
