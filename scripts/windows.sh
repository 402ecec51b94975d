#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the test for Windows PCs and checks it under Wine:
#   scripts/windows.sh BANK_FILE
# writes dist/velk-<id>-windows-x86_64.zip, one folder that runs where it is
# unpacked (the program, the Qt and MinGW DLLs it loads, a README in
# Bulgarian, the licences). The first run also builds Qt for Windows, which
# takes long; later runs reuse it. The last line printed is the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: scripts/windows.sh BANK_FILE" >&2
  exit 2
fi
bank=$(realpath "$1")
# Reproducible zips: every time stamp is the last commit's (see package.sh).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=$(date -d 2026-12-11T12:00:00Z +%s)
fi
export SOURCE_DATE_EPOCH

scripts/deps.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build \
  zip unzip "${velk_wine_packages[@]}"
qt=$(scripts/windows/qt.sh | tail -n1)

build=$PWD/build-windows/program
# No link time in the .exe header, so two builds give the same file.
scripts/windows/configure.sh "$qt" "$build" "$bank" -DBUILD_TESTING=OFF \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp
cmake --build "$build/x86_64" --target velk
# The bank's id names the program and the zip.
id=$("$build/host/content/velk_bankcheck" --id "$bank")
name=velk-$id

stage=$build/stage/$name
rm -rf "$build/stage"
mkdir -p "$stage/platforms" "$stage/imageformats"
cp "$build/x86_64/ui/velk.exe" "$stage/$name.exe"
# The window system and JPEG figures; PNG is read by Qt6Gui itself and the
# Fusion style is part of Qt6Widgets.
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/imageformats/qjpeg.dll" "$stage/imageformats/"

# Every DLL these load that is not part of Windows: Qt's and the MinGW runtime.
gccdir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
dlldirs=("$qt/bin" "$gccdir" /usr/x86_64-w64-mingw32/lib)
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

# A README for the school, with Windows line ends and a byte order mark so
# that Notepad shows the Cyrillic text.
{
  printf '\xef\xbb\xbf'
  sed -e "s/@NAME@/$name/g" -e '/^#/d' scripts/windows/README.txt | sed 's/$/\r/'
} > "$stage/README.txt"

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

# No file of the zip shows the bank's text, nor the program its keywords.
cmake --build "$build/host" --target velk_bankscan >/dev/null
"$build/host/content/velk_bankscan" "$bank" "$stage/$name.exe" "$stage"

mkdir -p dist
zip=$PWD/dist/$name-windows-x86_64.zip
rm -f "$zip"
# Fixed times and order, no owners: the same zip from every build.
find "$build/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$build/stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X "$zip" -@)

# The zip as a school gets it, unpacked and started under Wine.
# The title the window carries (settings row 3).
title=$("$build/host/content/velk_bankcheck" --title "$bank")
scripts/windows/smoke.sh "$zip" "$build/smoke" "$title"
echo "$zip"
