#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the teacher's kit for Windows:
#   scripts/windows-teacher-kit.sh
# writes dist/velk-teacher-windows-x86_64.zip, one folder velk-teacher that
# runs where it is unpacked (velk-teacher.exe, the Qt and MinGW DLLs, kit\
# with the pupil's programs for Windows and Linux and the templates, a
# README in Bulgarian, the licences), and dist/velk-teacher-x64.msi, the same
# folder installed per machine into Program Files\VELK\velk_teacher with a
# Start-menu shortcut "ВЕЛК за учителя". The last line printed is the zip's
# path, the line before it the MSI's.
# The kit folder is the one of the Debian kit (scripts/teacher-kit.sh, run
# first), so both kits make a test from the same programs and templates.
# Qt for Windows (scripts/windows/qt.sh) and libarchive for Windows
# (scripts/windows/kit-libs.sh) are built once and cached.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
source scripts/lib.sh
velk_source_date_epoch

scripts/deps.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build zip unzip \
  wixl msitools python3
qt=$(scripts/windows/qt.sh | tail -n1)
libs=$(scripts/windows/kit-libs.sh | tail -n1)
# The Debian kit, whose build stages the kit folder.
scripts/teacher-kit.sh | tail -n1 >&2
kitdir=${VELK_PACKAGE_DIR:-$PWD}/build-kit/linux/kit
for d in linux templates windows/program; do
  [ -d "$kitdir/$d" ] || { echo "windows-teacher-kit: the Debian kit's build has no $kitdir/$d" >&2; exit 1; }
done

build=$PWD/build-windows/teacher
# No link time in the .exe header, so two builds give the same file.
scripts/windows/configure.sh "$qt" "$build" content/geometry/bank.txt -DBUILD_TESTING=OFF \
  -DVELK_WINDOWS_KIT=ON -DLibArchive_INCLUDE_DIR="$libs/include" \
  -DLibArchive_LIBRARY="$libs/lib/libarchive.a" -DVELK_LZMA_LIBRARY="$libs/lib/liblzma.a" \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp >/dev/null
cmake --build "$build/x86_64" --target velk_teacher >&2

name=velk-teacher
stage=$build/stage/$name
scripts/windows/collect.sh "$qt" "$build/x86_64/teacher/$name.exe" "$stage"
mkdir -p "$stage/kit"
cp -r "$kitdir"/{linux,templates,windows} "$stage/kit/"
# libarchive, liblzma and zlib are linked into velk-teacher.exe.
cp -r "$libs/share/licenses/." "$stage/third-party-licenses/"
{
  printf '\xef\xbb\xbf'
  sed -e '/^#/d' scripts/windows/README-teacher.txt | sed 's/$/\r/'
} > "$stage/README.txt"

mkdir -p dist
# The Windows Installer package of the same folder. Its id is no test's
# (ids have no '_'), so it never takes a test's folder or upgrade code.
version=$(sed -n 's/^project(velk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
msi=$PWD/dist/$name-x64.msi
scripts/windows/kit-msi.py "$stage" velk_teacher "ВЕЛК за учителя" "$version" ui/icons/velk.ico "$msi" >/dev/null

zip=$PWD/dist/$name-windows-x86_64.zip
rm -f "$zip"
# Fixed times and order, no owners: the same zip from every build.
find "$build/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$build/stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X "$zip" -@)
echo "$msi"
echo "$zip"
