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
# - cmd.exe: make typed at its prompt and run from a batch file, both with
#   a Cyrillic path in the console's code page, waited for with its status;
# - the zip it made starts under Wine (window-check.sh), and two MSIs it
#   made install, upgrade and uninstall (msi-check.sh);
# - the kit's window opens that bank; a save as Notepad writes it (in place,
#   CRLF, a byte-order mark) and a save that writes a new file and renames
#   it both show in the pupil's window, a Windows-1251 save shows its fault
#   in the panel; "Нова банка" (Ctrl+N) writes a bank into a folder chosen
#   in Wine's folder dialog and Notepad opens it with its letters right; a
#   question typed and saved in that Notepad shows in the kit; "Направи
#   тест…" (Ctrl+T) makes the four files, the .deb and the zip those of the
#   Debian kit, and reports them; "Отвори банка…" opens the file dialog;
#   screenshots of each go to SHOT_DIR;
# - the kit's MSI installs per machine with its Start-menu shortcut, which
#   starts the installed kit's window; the installed kit makes a test, a newer kit's MSI replaces it, and
#   uninstalling leaves nothing.
# Each step prints what it saw.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")
source "$here/common.sh"
# xclip hands paths to Wine's dialogs; localedef makes the Bulgarian locale.
"$root/scripts/deps.sh" xclip locales >&2
# The kit's window is 1180 x 700: a display of its own, larger than the
# one scripts/windows-test.sh makes for the pupil's window.
[ -n "${VELK_KIT_DISPLAY:-}" ] ||
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env VELK_KIT_DISPLAY=1 VELK_VIRTUAL_DISPLAY=1 "$(realpath "$0")" "$@"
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
mkdir -p "$work/locale"
localedef -i bg_BG -f UTF-8 "$work/locale/bg_BG.UTF-8" >/dev/null 2>&1 || [ -d "$work/locale/bg_BG.UTF-8" ] ||
  fail "localedef could not make the bg_BG.UTF-8 locale"
export LOCPATH=$work/locale
# This shell keeps its own locale (it read LOCPATH at its start).
export LC_ALL=bg_BG.UTF-8 2>/dev/null
velk_wine_prefix "$work/prefix"
# Windows opens a .txt file in Notepad; a fresh Wine prefix has no such
# association, and "Нова банка" hands its bank to the desktop.
wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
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

step "cmd.exe: velk-teacher.exe make typed at its prompt, then from a batch file"
# cmd.exe reads what is typed at its prompt, and batch files, in the
# console's code page: 866 on a Bulgarian Windows. The typed lines come from
# a file here, since Wine's cmd reads one line of a pipe only. "prompt $G$S"
# keeps cmd's own lines in ASCII, the program writes UTF-8.
deb=$(grep '\.deb$' <<<"$made") zip=$(grep '\.zip$' <<<"$made")
cmdout="$(windows_path "$bankdir")\от cmd"
printf 'prompt $G$S\r\nvelk-teacher.exe make "%s" --deb --out "%s"\r\necho status %%ERRORLEVEL%%\r\nvelk-teacher.exe make "%s"\r\necho status %%ERRORLEVEL%%\r\n' \
  "$winbank" "$cmdout" "${winbank%bank.txt}няма.txt" | iconv -f UTF-8 -t CP866 > "$work/typed.txt"
(cd "$kitdir" && wine cmd < "$work/typed.txt") 2>&1 | tr -d '\r' > "$work/cmd.txt" || true
# What cmd printed, without its empty prompts and the first (in CP866).
iconv -c -f UTF-8 -t UTF-8 "$work/cmd.txt" | sed -e 's/^> //' -e '/^>\{0,1\} *$/d' -e '/>$/d' -e 's/^/  /'
[ "$(grep -c 'status ' "$work/cmd.txt")" = 2 ] && grep -q 'status 0$' "$work/cmd.txt" && grep -q 'status 1$' "$work/cmd.txt" ||
  fail "cmd.exe did not wait for make or did not get its status (0, then 1)"
cmp -s "$bankdir/от cmd/$deb" "$out/$deb" || fail "make typed at cmd.exe's prompt wrote another .deb"
grep -q 'няма.txt' "$work/cmd.txt" || fail "make did not name the missing bank"
echo "Typed at the prompt: status 0 with the same .deb, status 1 naming the missing bank"
batch="$bankdir/направи тест.bat"
printf '@echo off\r\nvelk-teacher.exe make "%s" --zip --out "%s"\r\necho status %%ERRORLEVEL%%\r\n' "$winbank" "$cmdout" |
  iconv -f UTF-8 -t CP866 > "$batch"
(cd "$kitdir" && wine cmd /c "$(windows_path "$batch")") 2>&1 | tr -d '\r' > "$work/batch.txt" || true
sed 's/^/  /' "$work/batch.txt"
grep -qx 'status 0' "$work/batch.txt" && cmp -s "$bankdir/от cmd/$zip" "$out/$zip" ||
  fail "the batch file \"$(windows_path "$batch")\" did not make the same zip with status 0"
echo "From \"$(windows_path "$batch")\": status 0, the same zip"

step "the zip the Windows kit made, unpacked and started"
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

# Waits up to $2 seconds for a visible window, not the kit's, whose name
# matches $1; prints its id.
wait_named() {
  local w
  for _ in $(seq "$2"); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$wid" | head -n1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 1
  done
  return 1
}
# Waits up to 30 s until no visible window but the kit's has a name that
# matches $1.
gone() {
  for _ in $(seq 30); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qvx "$wid" || return 0
    sleep 1
  done
  return 1
}
# Presses the keys $1 in the kit's window and answers the folder dialog
# they open with the folder $2 (made first), its Windows path pasted into
# the dialog's name field (letters typed through X as Cyrillic keys get
# lost); a screenshot $3 before Return.
folders='^(Select Folder|Избор на папка|Папка за новата банка|Папка за файловете на теста)$'
folder_by_key() {
  local dialog
  mkdir -p "$2"
  xdotool windowfocus "$wid" 2>/dev/null || true
  xdotool key --window "$wid" "$1"
  dialog=$(wait_named "$folders" 30) || fail "no folder dialog within 30 s of $1"
  sleep 1
  windows_path "$2" | tr -d '\n' | xclip -selection clipboard
  xdotool windowfocus "$dialog" 2>/dev/null || true
  xdotool key ctrl+v
  sleep 1
  shot "$3"
  xdotool key Return
  gone "$folders" || fail "the folder dialog is still open 30 s after Return"
}

# Whether the file $1 starts with UTF-8's byte-order mark.
marked() { [ "$(head -c3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ]; }

step "\"Нова банка\" (Ctrl+N): a folder chosen in the dialog, the bank opened in Notepad"
newdir="$docs/Моята банка"
folder_by_key ctrl+n "$newdir" "$shots/kit-new-bank-folder.png"
editor=$(wait_named '(Notepad|Бележник)' 60) || fail "no Notepad with the new bank within 60 s"
for f in bank.txt kvadrat.png kvadrat@2x.png; do
  [ -f "$newdir/$f" ] || fail "\"Нова банка\" wrote no $f"
done
marked "$newdir/bank.txt" || fail "the new bank has no byte-order mark: Notepad reads it as ANSI"
sleep 2
shot "$shots/kit-new-bank-notepad.png"
echo "\"$(xdotool getwindowname "$editor")\" opened $(windows_path "$newdir/bank.txt") (kit-new-bank-notepad.png)"
xdotool windowfocus "$editor" 2>/dev/null || true
xdotool key alt+F4
gone '(Notepad|Бележник)' || fail "Notepad is still open 30 s after Alt+F4"
sleep 2
window "$shots/kit-new-bank.png"

step "a question typed in Notepad and saved"
cp "$shots/kit-new-bank.png" "$work/new.png"
(exec wine notepad "$(windows_path "$newdir/bank.txt")") >/dev/null 2>&1 &
editor=$(wait_named '(Notepad|Бележник)' 60) || fail "Notepad did not start within 60 s"
sleep 2
xdotool windowfocus "$editor" 2>/dev/null || true
xdotool key ctrl+End
xdotool type --delay 30 $'\nstem: NOTEPAD 2 + 2?\nright: 4\noption: 3\noption: 5\noption: 22\nexplain: 2 + 2 = 4\n'
xdotool key ctrl+s
sleep 2
shot "$shots/kit-notepad-typed.png"
xdotool key alt+F4
gone '(Notepad|Бележник)' || fail "Notepad is still open 30 s after its save and Alt+F4"
marked "$newdir/bank.txt" && iconv -f UTF-8 -t UTF-8 "$newdir/bank.txt" >/dev/null &&
  grep -q '^stem: NOTEPAD 2 + 2?' "$newdir/bank.txt" && grep -q '^stem: Колко е 7 · 8?' "$newdir/bank.txt" ||
  fail "Notepad's save is not the bank in UTF-8 with the typed question"
seen=$(changed_from "$work/new.png") || fail "the kit did not change within 30 s of Notepad's save"
echo "Notepad saved UTF-8 with its byte-order mark; the kit showed it after $seen"
sleep 2
window "$shots/kit-notepad-typed-shown.png"

step "\"Направи тест…\" (Ctrl+T): the four files and the report"
madedir="$newdir/Готови"
folder_by_key ctrl+t "$madedir" "$shots/kit-make-folder.png"
report=$(wait_named '^(Направи тест|Make test)$' 120) || fail "no report within 120 s of the folder"
sleep 2
shot "$shots/kit-made-report.png"
newmade=$(cd "$madedir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$(wc -l <<<"$newmade")" -eq 4 ] || fail "not four files in $(windows_path "$madedir"): $newmade"
VELK_KIT_DIR=$linux_kit QT_QPA_PLATFORM=offscreen "$teacher" make "$newdir/bank.txt" --deb --zip \
  --out "$work/linux-new" >/dev/null 2>"$work/linux.err" || { cat "$work/linux.err" >&2; fail "the Debian kit's make failed"; }
for f in $(grep -e '\.deb$' -e '\.zip$' <<<"$newmade"); do
  cmp -s "$madedir/$f" "$work/linux-new/$f" || fail "$f from the kit's window differs from the Debian kit's"
done
echo "The report \"$(xdotool getwindowname "$report")\" (kit-made-report.png); four files:"
(cd "$madedir" && find . -type f -printf '  %P  %s bytes\n' | LC_ALL=C sort)
echo "the .deb and the zip the same bytes as the Debian kit's"
xdotool windowfocus "$report" 2>/dev/null || true
xdotool key Escape
gone '^(Направи тест|Make test)$' || fail "Escape did not close the report"

step "\"Отвори банка…\": the file dialog"
xdotool key --window "$wid" ctrl+o
opendialog='^(Отвори банка|Open bank)'
dialog=$(wait_named "$opendialog" 30) || fail "no file dialog \"Отвори банка\" within 30 s"
sleep 2
shot "$shots/kit-file-dialog.png"
echo "File dialog \"$(xdotool getwindowname "$dialog")\" open"
# Wine takes keys from the window that has the focus.
xdotool windowfocus "$dialog" 2>/dev/null || true
xdotool key Escape
gone "$opendialog" || fail "Escape did not close the file dialog"
echo "Escape: the file dialog closed"
# Windows has no Ctrl+Q: Alt+F4 closes the window.
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool key alt+F4
for _ in $(seq 30); do kill -0 "$kitpid" 2>/dev/null || break; sleep 1; done
kill -0 "$kitpid" 2>/dev/null && fail "the kit still runs 30 s after Alt+F4"
kitpid="" wid=""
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
# The installed kit from its shortcut, as the teacher starts it.
kitname='^(ВЕЛК за учителя|VELK for the teacher)$'
wine start /unix "$link" >/dev/null 2>&1 &
installedwin=$(wait_named "$kitname" 60) || fail "the shortcut did not start the kit within 60 s"
sleep 2
shot "$shots/kit-installed.png"
installedname=$(xdotool getwindowname "$installedwin")
xdotool windowfocus "$installedwin" 2>/dev/null || true
xdotool key alt+F4
gone "$kitname" || fail "the installed kit still runs 30 s after Alt+F4"
echo "The shortcut started the installed kit, window \"$installedname\" (kit-installed.png); Alt+F4 ended it"
velk_wine_stop
(cd "$installed" && wine velk-teacher.exe make "$winbank" --deb --out "$(windows_path "$work/installed-out")") \
  >/dev/null || fail "the installed kit's make failed"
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
