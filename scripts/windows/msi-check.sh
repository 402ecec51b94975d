#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, upgrades and removes two tests' packages, as the kit writes them
# from its template (maker/msi: the pupil's program for Windows, each test's
# bank file beside it), with msiexec in a fresh Wine prefix on a virtual X
# display, as a school's IT does it silently:
#   scripts/windows/msi-check.sh FIRST.msi SECOND.msi [SHOT_DIR]
# - FIRST installs into Program Files\VELK\<id>, with velk-<id>.exe and its
#   bank file velk-<id>.bank, is listed with its title, version and
#   publisher, has its shortcut, adds nothing else, and the program starts
#   from there with its window at the designed size (window-check.sh) and
#   writes nothing while it runs;
# - SECOND installs beside it; removing FIRST leaves SECOND installed and
#   working and nothing of FIRST behind;
# - a package of FIRST with a higher version, written the same way from a
#   program folder with a changed file, installs over the older one: one
#   entry, the new version, the new files; FIRST then is refused and
#   changes nothing;
# - removing both leaves the prefix as it was.
# The newer package is written with velk_msiwrite (VELK_MSIWRITE, else built
# here) from a template that maker/msi/template.py makes with wixl.
# Each step prints what it saw.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")
source "$here/common.sh"
velk_virtual_display "$0" "$@"
first=$(realpath "$1") second=$(realpath "$2")
shots=$(realpath -m "${3:-$PWD/build-windows/msi-check}")

work=$(mktemp -d)
trap 'velk_wine_stop; rm -rf "$work"' EXIT
fail() { echo "Installer check: $*" >&2; exit 1; }
step() { echo "== $*"; }

msiwrite=${VELK_MSIWRITE:-}
if [ -z "$msiwrite" ]; then
  tool=$root/build-windows/msi-tool
  cmake -S "$root" -B "$tool" -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$tool" --target velk_msiwrite >&2
  msiwrite=$tool/maker/msi/velk_msiwrite
fi

# What a package says about itself.
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
package_id() { msiinfo export "$1" Directory | tr -d '\r' | sed -n 's/^INSTALLDIR\tVELKFOLDER\t\([^|]*|\)\{0,1\}//p'; }
shortcut() { msiinfo export "$1" Shortcut | tr -d '\r' | sed -n 's/^MenuShortcut\t[^\t]*\t[^|]*|\([^\t]*\)\t.*/\1/p'; }

velk_wine_prefix "$work/prefix"
drive=$WINEPREFIX/drive_c
windows_path() { velk_winpath "$1"; }
msiexec() {
  local log=$work/msiexec.log rc=0
  wine msiexec "$@" /qn /l*v "$(windows_path "$log")" || rc=$?
  if [ $rc -ne 0 ]; then
    { iconv -f UTF-16 -t UTF-8 "$log" 2>/dev/null || cat "$log"; } | tail -n 30 >&2
    fail "msiexec $* ended with status $rc"
  fi
}
# Every file and folder of drive C: (the prefix's Windows), with its time,
# except Windows Installer's own cache of installed packages.
files() { (cd "$drive" && find . ! -path './windows/Installer*' -printf '%p\n' | sort); }
stamped() { (cd "$drive" && find . ! -path './windows/Installer*' -printf '%p %T@\n' | sort); }
# The installed programs as "title|version|publisher", one a line.
entries() {
  wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
    "$(windows_path "$work/uninstall.reg")" /y >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$work/uninstall.reg" | tr -d '\r' | awk -F'"' '
    /^\[/ { if (name != "") print name "|" version "|" publisher; name = version = publisher = "" }
    $2 == "DisplayName" { name = $4 }
    $2 == "DisplayVersion" { version = $4 }
    $2 == "Publisher" { publisher = $4 }
    END { if (name != "") print name "|" version "|" publisher }' | sort
}
entry_count() { entries | grep -c -F "$1|" || true; }
added() { comm -13 "$1" "$2"; }

title1=$(property "$first" ProductName) id1=$(package_id "$first")
title2=$(property "$second" ProductName) id2=$(package_id "$second")
version1=$(property "$first" ProductVersion)
[ -n "$title1" ] && [ -n "$id1" ] && [ -n "$title2" ] && [ -n "$id2" ] || fail "not a test's package"
[ "$id1" != "$id2" ] || fail "two packages of the same test"
for msi in "$first" "$second"; do
  msiinfo export "$msi" Media | tr -d '\r' | grep -q -P '^2\t\d+\t\t#bank.cab\t' ||
    fail "$(basename "$msi") has no bank cabinet: not written from the kit's template"
done
# The files each package holds, as Windows Installer puts them.
msiextract -C "$work/first" "$first" >/dev/null
msiextract -C "$work/second" "$second" >/dev/null
dir1="Program Files/VELK/$id1" dir2="Program Files/VELK/$id2"

files > "$work/s0"
step "msiexec /i $(basename "$first") /qn"
msiexec /i "$(windows_path "$first")"
files > "$work/s1"
echo "Installed into C:\\${dir1//\//\\}: $(find "$drive/$dir1" -type f | wc -l) files"
diff -r "$work/first/VELK/$id1" "$drive/$dir1" >&2 || fail "the installed files are not the package's (above)"
[ -f "$drive/$dir1/velk-$id1.exe" ] && [ -s "$drive/$dir1/velk-$id1.bank" ] ||
  fail "no velk-$id1.exe with velk-$id1.bank beside it"
echo "velk-$id1.exe and velk-$id1.bank ($(stat -c %s "$drive/$dir1/velk-$id1.bank") bytes) as in the package"
echo "Uninstall entry: $(entries | grep -F "$title1|")"
[ "$(entries | grep -F "$title1|")" = "$title1|$version1|ВЕЛК" ] || fail "no entry \"$title1|$version1|ВЕЛК\""
link1=$(shortcut "$first").lnk
echo "Start menu: $(added "$work/s0" "$work/s1" | grep -F "/$link1" || echo "no \"$link1\"")"
added "$work/s0" "$work/s1" | grep -q -F "/Start Menu/Programs/$link1" || fail "no shortcut \"$link1\""
# Nothing but the install folder (and the VELK folder it is in) and the shortcut.
outside=$(added "$work/s0" "$work/s1" | grep -v -F -e "./$dir1" -e "/Start Menu/Programs/$link1" \
  | grep -v -x -F "./Program Files/VELK" || true)
[ -z "$outside" ] || fail "written besides the install folder and the shortcut: $outside"
echo "Nothing else written on drive C:"

step "the installed program"
stamped > "$work/before-run"
"$here/window-check.sh" "C:\\${dir1//\//\\}\\velk-$id1.exe" "$shots/$id1" "$title1"
stamped > "$work/after-run"
diff "$work/before-run" "$work/after-run" >&2 && echo "The program wrote nothing on drive C:" ||
  fail "the program wrote on drive C: (above)"

step "msiexec /i $(basename "$second") /qn, beside it"
msiexec /i "$(windows_path "$second")"
files > "$work/s2"
entries | grep -F -e "$title1|" -e "$title2|" | sed 's/^/Uninstall entry: /'
[ "$(entry_count "$title1")$(entry_count "$title2")" = 11 ] || fail "not one entry for each"

step "msiexec /x $(basename "$first") /qn"
msiexec /x "$(windows_path "$first")"
files > "$work/s3"
left=$(comm -12 <(added "$work/s0" "$work/s1" | grep -v -x -F "./Program Files/VELK") "$work/s3")
[ -z "$left" ] || fail "left behind: $left"
echo "Nothing of $id1 left: no file, folder or shortcut"
[ "$(entry_count "$title1")" = 0 ] || fail "its entry is still there"
echo "No entry for \"$title1\"; still there: $(entries | grep -F "$title2|")"
[ "$(entry_count "$title2")" = 1 ] || fail "the entry of \"$title2\" went too"
[ "$(added "$work/s1" "$work/s2")" = "$(added "$work/s0" "$work/s3" | grep -v -x -F "./Program Files/VELK")" ] ||
  fail "the files of $id2 changed"
echo "$id2: every file and its shortcut still there"
"$here/window-check.sh" "C:\\${dir2//\//\\}\\velk-$id2.exe" "$shots/$id2" "$title2"

step "a higher version over the installed one"
msiexec /i "$(windows_path "$first")"
# The same test at the next version, from a program folder with a changed
# README: the folder of FIRST with its program named velk.exe again.
newer=${version1%.*}.$((${version1##*.} + 1))
program=$work/program
cp -r "$work/first/VELK/$id1" "$program"
mv "$program/velk-$id1.exe" "$program/velk.exe"
mv "$program/velk-$id1.bank" "$work/velk-$id1.bank"
echo "Version $newer" >> "$program/README.txt"
python3 "$root/maker/msi/template.py" "$program" "$root/ui/icons/velk.ico" "$work/newer-template.msi"
"$msiwrite" "$work/newer-template.msi" "$work/newer.msi" "$id1" "$title1" "$newer" "$work/velk-$id1.bank"
msiextract -C "$work/newer" "$work/newer.msi" >/dev/null
msiexec /i "$(windows_path "$work/newer.msi")"
entries | grep -F "$title1|" | sed 's/^/Uninstall entry: /'
[ "$(entries | grep -F "$title1|")" = "$title1|$newer|ВЕЛК" ] || fail "not a single entry of version $newer"
diff -r "$work/newer/VELK/$id1" "$drive/$dir1" >&2 || fail "the installed files are not the new ones"
echo "C:\\${dir1//\//\\} holds the new files, the changed README among them"

step "the older version over the newer one"
# Refused at the launch conditions. (Wine's log shows the message's
# Cyrillic as '?', so only the outcome is checked here.)
rc=0
wine msiexec /i "$(windows_path "$first")" /qn >/dev/null 2>&1 || rc=$?
[ $rc -ne 0 ] || fail "the older package installed over the newer one"
echo "msiexec /i $(basename "$first") /qn: refused, status $rc"
[ "$(entries | grep -F "$title1|")" = "$title1|$newer|ВЕЛК" ] || fail "the entry of version $newer changed"
diff -r "$work/newer/VELK/$id1" "$drive/$dir1" >&2 || fail "the installed files are not the newer ones any more"
echo "Still one entry, $(entries | grep -F "$title1|"), and its files"

step "msiexec /x of both"
msiexec /x "$(windows_path "$work/newer.msi")"
msiexec /x "$(windows_path "$second")"
files > "$work/s4"
diff "$work/s0" "$work/s4" >&2 || fail "drive C: is not as it was before (above)"
[ -z "$(entries | grep -F -e "$title1|" -e "$title2|")" ] || fail "an entry is left"
echo "Drive C: and the installed programs as before the first package"
echo "Installer check passed"
