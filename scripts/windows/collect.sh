#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers a built Windows program into a folder that runs where it is
# copied: the .exe, the Qt plug-ins it needs, every DLL these load that is
# not part of Windows (Qt's and the MinGW runtime), stripped, and the
# licences of all of it.
#   scripts/windows/collect.sh QT_DIR PROGRAM.exe FOLDER [NAME]
# FOLDER is made anew and gets NAME.exe (the program's own name without NAME).
# Used by scripts/windows.sh (one test's zip) and scripts/teacher-kit.sh (the
# kit's pupil's program).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh
[ $# -ge 3 ] && [ $# -le 4 ] || { echo "usage: scripts/windows/collect.sh QT_DIR PROGRAM.exe FOLDER [NAME]" >&2; exit 2; }
qt=$(realpath "$1") exe=$(realpath "$2") stage=$(realpath -m "$3")
name=${4:-$(basename "$exe" .exe)}

rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/imageformats"
cp "$exe" "$stage/$name.exe"
# The window system and JPEG figures; PNG is read by Qt6Gui itself and the
# Fusion style is part of Qt6Widgets.
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/imageformats/qjpeg.dll" "$stage/imageformats/"

dlldirs=($(velk_mingw_dll_dirs "$qt"))
copy_dlls() {
  local dll d
  for dll in $(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    [ -f "$stage/$dll" ] && continue
    for d in "${dlldirs[@]}"; do
      if [ -f "$d/$dll" ]; then
        cp "$d/$dll" "$stage/"
        copy_dlls "$stage/$dll"
        break
      fi
    done
  done
}
for bin in "$stage/$name.exe" "$stage"/platforms/*.dll "$stage"/imageformats/*.dll; do
  copy_dlls "$bin"
done
find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

# Our licence files, and those of Qt, the libraries built into it and the
# MinGW runtime, which ship inside the DLLs.
for f in LICENSE* COPYING* LICENSES; do
  [ -e "$f" ] && cp -r "$f" "$stage/"
done
third=$stage/third-party-licenses
qtsrc=$(dirname "$qt")/qtbase-everywhere-src-$velk_qt_version
mkdir -p "$third/qt" "$third/mingw-w64"
cp "$qtsrc"/LICENSES/{LGPL-3.0-only,GPL-2.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$third/qt/"
for lib in freetype harfbuzz-ng libjpeg libpng zlib pcre2 double-conversion md4c tinycbor \
           easing sha3 blake2 rfc6234 icc; do
  mkdir -p "$third/qt/$lib"
  find "$qtsrc/src/3rdparty/$lib" -maxdepth 1 -type f \
    \( -iname '*licen*' -o -iname 'copying*' -o -name qt_attribution.json \) \
    -exec cp {} "$third/qt/$lib/" \;
done
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$third/mingw-w64/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$third/mingw-w64/mingw-w64.txt"
