#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the teacher's kit for Windows (scripts/windows-teacher-kit.sh)
# under Wine, in a fresh prefix on a virtual X display:
#   scripts/windows/teacher-kit-check.sh KIT.zip KIT.msi [SHOT_DIR]
# - the kit unpacked into a folder with Cyrillic and blanks in its name;
#   `velk-teacher.exe make` on a bank in "Документи\Тест 5 клас" writes
#   the four files, and the .deb and the zip are byte for byte those the
#   Debian kit makes from the same bank (VELK_TEACHER, else the build of
#   scripts/teacher-kit.sh; its kit folder beside it); the MSI and the
#   proof sheet are compared too and said to differ where they do;
# - the zip it made starts under Wine (window-check.sh), and two MSIs it
#   made install, upgrade and uninstall (msi-check.sh);
# - the kit's window opens that bank; a save as Notepad writes it (in place,
#   CRLF, a byte-order mark) and a save that writes a new file and renames
#   it both show in the pupil's window, a Windows-1251 save shows its fault
#   in the panel; "Отвори банка…" opens the file dialog; screenshots of
#   each go to SHOT_DIR;
# - the kit's MSI installs per machine with its Start-menu shortcut, the
#   installed kit makes a test, a newer kit's MSI replaces it, and
#   uninstalling leaves nothing.
# Each step prints what it saw.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")
source "$here/common.sh"
# The kit's window is 1180 x 700: a display larger than the common one.
[ -n "${VELK_VIRTUAL_DISPLAY:-}" ] ||
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env VELK_VIRTUAL_DISPLAY=1 "$(realpath "$0")" "$@"
kitzip=$(realpath "$1") kitmsi=$(realpath "$2")
shots=$(realpath -m "${3:-$root/build-windows/teacher-kit-check}")
mkdir -p "$shots"
teacher=${VELK_TEACHER:-$root/build-kit/linux/teacher/velk-teacher}
[ -x "$teacher" ] || { echo "Kit check: no Debian kit program $teacher (scripts/teacher-kit.sh)" >&2; exit 2; }
linux_kit=${VELK_TEACHER_KIT_DIR:-$(dirname "$(dirname "$teacher")")/kit}

work=$(mktemp -d)
kitpid=""
finish() {
  [ -n "$kitpid" ] && kill "$kitpid" 2>/dev/null
  velk_wine_stop
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "Kit check: $*" >&2; exit 1; }
step() { echo "== $*"; }

# A Bulgarian Windows: Wine takes its locale from the environment, which
# needs glibc's bg_BG.UTF-8; made here, beside the prefix.
if mkdir -p "$work/locale" && localedef -i bg_BG -f UTF-8 "$work/locale/bg_BG.UTF-8" >/dev/null 2>&1; then
  export LOCPATH=$work/locale
  # This shell keeps its own locale (it read LOCPATH at its start).
  export LC_ALL=bg_BG.UTF-8 2>/dev/null
else
  echo "No bg_BG.UTF-8 locale: the kit shows its English texts"
fi
velk_wine_prefix "$work/prefix"
drive=$WINEPREFIX/drive_c
windows_path() { velk_winpath "$1"; }
ms() { echo $((($(date +%s%N) - $1) / 1000000)); }

# A teacher's folders: Cyrillic, blanks.
docs="$drive/users/Учител/Документи"
kitroot="$drive/users/Учител/Работен плот/ВЕЛК комплект"
bankdir="$docs/Тест 5 клас"
mkdir -p "$kitroot" "$bankdir"
unzip -q "$kitzip" -d "$kitroot"
kitdir="$kitroot/velk-teacher"
[ -f "$kitdir/velk-teacher.exe" ] || fail "no velk-teacher.exe in the zip's velk-teacher folder"
# The geometry bank with its figures; its id comes from an 'id:' line, as
# the folder's name is no id.
cp "$root"/content/geometry/*.png "$bankdir/"
{ echo "id: geometry"; cat "$root/content/geometry/bank.txt"; } > "$bankdir/bank.txt"
winbank=$(windows_path "$bankdir/bank.txt")
echo "Bank: $winbank"

step "velk-teacher.exe make, in the kit's folder \"$(windows_path "$kitdir")\""
out="$bankdir/Готови"
start=$(date +%s%N)
(cd "$kitdir" && wine velk-teacher.exe make "$winbank" --out "$(windows_path "$out")") > "$work/made.txt" ||
  fail "velk-teacher.exe make ended with status $?"
wine_ms=$(ms "$start")
tr -d '\r' < "$work/made.txt"
echo "All four files in $wine_ms ms (Wine)"
made=$(cd "$out" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$(wc -l <<<"$made")" -eq 4 ] || fail "not four files: $made"

step "the same bank through the Debian kit"
linux_out=$work/linux-out
start=$(date +%s%N)
VELK_KIT_DIR=$linux_kit QT_QPA_PLATFORM=offscreen "$teacher" make "$bankdir/bank.txt" --out "$linux_out" \
  >/dev/null 2>"$work/linux.err" || { cat "$work/linux.err" >&2; fail "the Debian kit's make failed"; }
echo "All four files in $(ms "$start") ms (Linux)"
[ "$made" = "$(cd "$linux_out" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" ] ||
  fail "the two kits made files of different names"
printf '%-48s %-9s %s\n' file same? "sha256 (Windows kit / Debian kit)"
while read -r f; do
  a=$(sha256sum < "$out/$f" | cut -c1-16) b=$(sha256sum < "$linux_out/$f" | cut -c1-16)
  printf '%-48s %-9s %s %s\n' "$f" "$([ "$a" = "$b" ] && echo yes || echo no)" "$a" "$b"
  case $f in
    *.deb|*.zip) [ "$a" = "$b" ] || fail "$f differs between the kits" ;;
  esac
done <<<"$made"
msi=$(grep '\.msi$' <<<"$made")
if ! cmp -s "$out/$msi" "$linux_out/$msi"; then
  # The same tables, each library's own container (see the README).
  for t in Property File Media Component Directory Shortcut; do
    diff <(msiinfo export "$out/$msi" "$t") <(msiinfo export "$linux_out/$msi" "$t") >/dev/null ||
      fail "$msi: the table $t differs between the kits"
  done
  echo "$msi: the tables Property, File, Media, Component, Directory, Shortcut are the same" \
       "($(stat -c %s "$out/$msi") and $(stat -c %s "$linux_out/$msi") bytes)"
fi

step "cmd.exe: velk-teacher.exe make from a batch file, and its status"
# Wine's cmd reads a batch file in the OEM code page, so this bank's path
# is ASCII (with a blank); the Cyrillic paths above came through
# CreateProcess as they do from Explorer or a typed command line.
mkdir -p "$drive/users/Public/Test 5"
cp "$bankdir"/*.png "$bankdir/bank.txt" "$drive/users/Public/Test 5/"
printf '@echo off\r\nvelk-teacher.exe make "C:\\users\\Public\\Test 5\\bank.txt" --deb --out "C:\\users\\Public\\Test 5\\made"\r\necho status %%ERRORLEVEL%%\r\nvelk-teacher.exe make "C:\\users\\Public\\Test 5\\none.txt"\r\necho status %%ERRORLEVEL%%\r\n' \
  > "$work/make.bat"
(cd "$kitdir" && wine cmd /c "$(windows_path "$work/make.bat")") 2>&1 | tr -d '\r' > "$work/cmd.txt" || true
sed 's/^/  /' "$work/cmd.txt"
[ "$(grep -c '^status ' "$work/cmd.txt")" = 2 ] && grep -qx 'status 0' "$work/cmd.txt" && grep -qx 'status 1' "$work/cmd.txt" ||
  fail "cmd.exe did not wait for make or did not get its status (0, then 1)"
cmp -s "$drive/users/Public/Test 5/made/$(grep '\.deb$' <<<"$made")" "$out/$(grep '\.deb$' <<<"$made")" ||
  fail "make from cmd.exe wrote another .deb"
echo "cmd.exe waited for both; status 0 with the same .deb, status 1 for a missing bank"

step "the zip the Windows kit made, unpacked and started"
zip=$(grep '\.zip$' <<<"$made")
unzip -q "$out/$zip" -d "$work/test-zip"
title=$("$(dirname "$(dirname "$teacher")")/content/velk_bankcheck" --title "$bankdir/bank.txt")
"$here/window-check.sh" "$(ls "$work"/test-zip/*/velk-*.exe)" "$shots/made-zip" "$title"

step "two MSIs the Windows kit made: install, upgrade, uninstall"
langdir="$docs/Език"
mkdir -p "$langdir"
cp -r "$root"/content/language/. "$langdir/"
{ echo "id: language"; cat "$root/content/language/bank.txt"; } > "$langdir/bank.txt"
(cd "$kitdir" && wine velk-teacher.exe make "$(windows_path "$langdir/bank.txt")" --msi \
   --out "$(windows_path "$out")") >/dev/null || fail "make --msi of the language bank failed"
second=$(cd "$out" && ls ./*.msi | grep -v -F "$msi" | head -n1)
# In a prefix of its own, as a school's PC.
env -u LOCPATH LC_ALL=C.UTF-8 "$here/msi-check.sh" "$out/$msi" "$out/$second" "$shots/made-msi"

step "the kit's window on the bank"
shot() { import -window root "$1"; }
(cd "$kitdir" && exec wine velk-teacher.exe "$winbank") >"$work/kit.log" 2>&1 &
kitpid=$!
wid=""
for _ in $(seq 120); do
  wid=$(xdotool search --onlyvisible --name '^(ВЕЛК за учителя|VELK for the teacher) – bank.txt' 2>/dev/null | head -n1) || true
  [ -n "$wid" ] && break
  kill -0 "$kitpid" 2>/dev/null || { cat "$work/kit.log" >&2; fail "the kit ended before its window appeared"; }
  sleep 1
done
[ -n "$wid" ] || fail "no kit window with the bank within 120 s"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "Window \"$(xdotool getwindowname "$wid")\": ${WIDTH}x$HEIGHT"
window() { shot "$work/screen.png"; convert "$work/screen.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$1"; }
window "$shots/kit-bank.png"

# Waits until the window looks different from $1, up to 30 s; prints the
# milliseconds it took and the pixels that changed.
changed_from() {
  local since=$(date +%s%N) n
  for _ in $(seq 60); do
    window "$work/now.png"
    n=$(compare -metric AE "$1" "$work/now.png" null: 2>&1 || true)
    if [ "${n%% *}" != 0 ]; then echo "$(ms "$since") ms, ${n%% *} pixels"; return 0; fi
    sleep 0.5
  done
  return 1
}
sleep 3
window "$work/before.png"
cp "$bankdir/bank.txt" "$work/bank-original.txt"

step "a save as Notepad does it: in place, CRLF, byte-order mark"
# Every stem changes, so the question on show changes whichever it is.
notepad() { printf '\xef\xbb\xbf'; sed -e 's/^stem: /stem: ЗАПИСАНО /' -e 's/$/\r/' "$1"; }
notepad "$bankdir/bank.txt" > "$work/notepad.txt"
cat "$work/notepad.txt" > "$bankdir/bank.txt"   # the same file, written over
seen=$(changed_from "$work/before.png") || fail "the pupil's window did not change within 30 s of the save"
echo "Shown after $seen"
sleep 2
window "$shots/kit-notepad-save.png"
cp "$shots/kit-notepad-save.png" "$work/saved.png"

step "a save as other editors do it: a new file, renamed over the bank"
sed -e 's/ЗАПИСАНО /ПРЕИМЕНУВАНО /' "$work/notepad.txt" > "$bankdir/bank.txt.new"
mv "$bankdir/bank.txt.new" "$bankdir/bank.txt"
seen=$(changed_from "$work/saved.png") || fail "the pupil's window did not change within 30 s of the renamed save"
echo "Shown after $seen"
sleep 2
window "$shots/kit-rename-save.png"

step "a save as an old editor does it: Windows-1251"
window "$work/renamed.png"
sed -e 's/ПРЕИМЕНУВАНО /ANSI /' "$work/notepad.txt" | tail -c +4 | iconv -f UTF-8 -t CP1251 > "$bankdir/bank.txt"
seen=$(changed_from "$work/renamed.png") || fail "the panel did not change within 30 s of the Windows-1251 save"
echo "Shown after $seen (the panel names the file and says to save it as UTF-8: kit-windows1251.png)"
sleep 2
window "$shots/kit-windows1251.png"

step "\"Отвори банка…\": the file dialog"
xdotool key --window "$wid" ctrl+o
dialog=""
for _ in $(seq 30); do
  dialog=$(xdotool search --onlyvisible --name '^(Отвори банка|Open bank)' 2>/dev/null | head -n1) || true
  [ -n "$dialog" ] && break
  sleep 1
done
[ -n "$dialog" ] || fail "no file dialog \"Отвори банка\" within 30 s"
sleep 2
shot "$shots/kit-file-dialog.png"
echo "File dialog \"$(xdotool getwindowname "$dialog")\" open"
# Wine takes keys from the window that has the focus.
xdotool windowfocus "$dialog" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 30); do
  [ -z "$(xdotool search --onlyvisible --name '^(Отвори банка|Open bank)' 2>/dev/null)" ] && break
  sleep 1
done
[ -z "$(xdotool search --onlyvisible --name '^(Отвори банка|Open bank)' 2>/dev/null)" ] || fail "Escape did not close the file dialog"
echo "Escape: the file dialog closed"
# Windows has no Ctrl+Q: Alt+F4 closes the window.
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool key alt+F4
for _ in $(seq 30); do kill -0 "$kitpid" 2>/dev/null || break; sleep 1; done
kill -0 "$kitpid" 2>/dev/null && fail "the kit still runs 30 s after Alt+F4"
kitpid=""
echo "Alt+F4: the kit ended"
velk_wine_stop

step "the kit's MSI: msiexec /i, a test made by the installed kit"
# The bank as it was before the saves above.
cp "$work/bank-original.txt" "$bankdir/bank.txt"
find "$drive" ! -path "$drive/windows/Installer*" | LC_ALL=C sort > "$work/files-before"
wine msiexec /i "$(windows_path "$kitmsi")" /qn || fail "msiexec /i ended with status $?"
installed="$drive/Program Files/VELK/velk_teacher"
[ -f "$installed/velk-teacher.exe" ] && [ -f "$installed/kit/templates/dates" ] ||
  fail "no velk-teacher.exe with its kit in C:\\Program Files\\VELK\\velk_teacher"
echo "Installed: C:\\Program Files\\VELK\\velk_teacher, $(find "$installed" -type f | wc -l) files"
link=$(find "$drive" -path '*Start Menu/Programs/*' -name 'ВЕЛК за учителя.lnk' | head -n1)
[ -n "$link" ] || fail "no Start-menu shortcut \"ВЕЛК за учителя\""
echo "Start menu: ${link#"$drive"/}"
(cd "$installed" && wine velk-teacher.exe make "$winbank" --deb --out "$(windows_path "$work/installed-out")") \
  >/dev/null || fail "the installed kit's make failed"
deb=$(grep '\.deb$' <<<"$made")
cmp "$work/installed-out/$deb" "$out/$deb" || fail "the installed kit made another .deb"
echo "The installed kit made $deb, the same bytes"
# The kit's entries among the installed programs, "title|version" a line.
entries() {
  wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
    "$(windows_path "$work/uninstall.reg")" /y >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$work/uninstall.reg" | tr -d '\r' | awk -F'"' '
    /^\[/ { if (name != "") print name "|" version; name = version = "" }
    $2 == "DisplayName" { name = $4 }
    $2 == "DisplayVersion" { version = $4 }
    END { if (name != "") print name "|" version }' | grep -F "ВЕЛК за учителя|" || true
}
echo "Uninstall entry: $(entries)"

step "a newer kit over the installed one"
# The same folder with a changed README, at the next version.
version=$(msiinfo export "$kitmsi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
newer=${version%.*}.$((${version##*.} + 1))
msiextract -C "$work/extracted" "$kitmsi" >/dev/null
mv "$work/extracted/VELK/velk_teacher" "$work/velk-teacher"
printf 'Version %s\r\n' "$newer" >> "$work/velk-teacher/README.txt"
"$here/kit-msi.py" "$work/velk-teacher" velk_teacher "ВЕЛК за учителя" "$newer" "$root/ui/icons/velk.ico" \
  "$work/newer.msi" >/dev/null
wine msiexec /i "$(windows_path "$work/newer.msi")" /qn || fail "msiexec /i of the newer kit ended with status $?"
[ "$(entries)" = "ВЕЛК за учителя|$newer" ] || fail "not one entry of version $newer: $(entries)"
cmp -s "$work/velk-teacher/README.txt" "$installed/README.txt" || fail "the newer kit's README is not installed"
echo "One entry, ВЕЛК за учителя $newer; the changed README installed"
wine msiexec /x "$(windows_path "$work/newer.msi")" /qn || fail "msiexec /x ended with status $?"
[ -z "$(entries)" ] || fail "an entry is left: $(entries)"
find "$drive" ! -path "$drive/windows/Installer*" | LC_ALL=C sort > "$work/files-after"
left=$(LC_ALL=C comm -13 "$work/files-before" "$work/files-after" | grep -v -e '/windows/' -e '/users/' || true)
[ -z "$left" ] || fail "left after uninstall: $left"
echo "Uninstalled: nothing left in Program Files or the Start menu"
echo "Kit check passed; screenshots in $shots"
