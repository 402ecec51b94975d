#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds static liblzma and libarchive for 64-bit Windows with MinGW-w64,
# from Debian's own sources of the versions this machine's libarchive-dev
# and liblzma-dev are, so that the teacher's kit writes the same .deb and
# zip bytes on Windows as on Debian. zlib is Debian's libz-mingw-w64-dev,
# the host's zlib version.
#   scripts/windows/kit-libs.sh
# The libraries land in a cache folder outside the clone and are reused.
# A small program then writes a zip with a Cyrillic name under Wine and
# compares it with the same zip written here by the host's libarchive.
# The last line printed is the prefix (include/, lib/, share/licenses/).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh

host_version() { dpkg-query -W -f='${source:Version}' "$1"; }
archive_version=$(host_version libarchive-dev)
lzma_version=$(host_version liblzma-dev)
cache=${VELK_KIT_LIBS_CACHE:-$HOME/.cache/velk/kit-libs-mingw}
prefix=$cache/libarchive-$archive_version-xz-$lzma_version
stamp=$prefix/.velk-built
checked=$prefix/.velk-checked

scripts/deps.sh g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev ninja-build \
  libarchive-dev liblzma-dev pkg-config "${velk_wine_packages[@]}"

if [ ! -f "$stamp" ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # apt-get source needs deb-src on every Debian entry: the host's libarchive
  # comes from the security suite.
  sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$sources" ] && grep -q '^Types: deb$' "$sources"; then
    echo "Enabling deb-src in $sources"
    $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
    $sudo apt-get update -qq
  fi

  src=$cache/src
  mkdir -p "$src"
  # Unpacks the source package $1 at version $2 (Debian's patches applied)
  # into $src/$1 and prints that folder. When the archive no longer holds
  # that version, the newest of the same upstream version is taken: said
  # on stderr.
  fetch() {
    local pkg=$1 want=$2 got dir=$src/$1
    if [ ! -f "$dir/.velk-version" ]; then
      rm -rf "$src/dl-$pkg" "$dir" && mkdir -p "$src/dl-$pkg"
      if ! (cd "$src/dl-$pkg" && apt-get source --download-only "$pkg=$want" >&2); then
        got=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | grep -F "${want%%-*}-" | sort -V | tail -n1)
        [ -n "$got" ] || { echo "kit-libs: no source of $pkg ${want%%-*}" >&2; exit 1; }
        echo "kit-libs: $pkg $want is no longer in the archive; building $got, the same upstream version" >&2
        (cd "$src/dl-$pkg" && apt-get source --download-only "$pkg=$got" >&2)
      fi
      dpkg-source -x "$src/dl-$pkg"/*.dsc "$dir" >&2
      dpkg-parsechangelog -l "$dir/debian/changelog" -S Version > "$dir/.velk-version"
    fi
    echo "$dir"
  }
  lzma_src=$(fetch xz-utils "$lzma_version")
  archive_src=$(fetch libarchive "$archive_version")
  jobs=${VELK_JOBS:-$(nproc)}
  rm -rf "$prefix.part"
  mkdir -p "$prefix.part"/{include,lib,share/licenses}

  # liblzma alone: no tools, no translations. Its CMake-free build is
  # autotools; the library is all that is installed.
  lzma_build=$cache/build-xz
  rm -rf "$lzma_build" && mkdir -p "$lzma_build"
  (cd "$lzma_build" && "$lzma_src/configure" --host=x86_64-w64-mingw32 \
     CC=x86_64-w64-mingw32-gcc-posix --prefix="$prefix.part" \
     --enable-static --disable-shared --disable-xz --disable-xzdec --disable-lzmadec \
     --disable-lzmainfo --disable-lzma-links --disable-scripts --disable-doc --disable-nls \
     >/dev/null)
  make -C "$lzma_build/src/liblzma" -j "$jobs" >/dev/null
  make -C "$lzma_build/src/liblzma" install >/dev/null

  # libarchive with every optional library off but zlib and liblzma, both
  # static. Cross-compiling, CMake cannot run libarchive's ZLIB_WINAPI
  # probe, so its answer (no) is given; without libgcc there is no regex
  # library to look for.
  archive_build=$cache/build-libarchive
  rm -rf "$archive_build"
  off=()
  for o in OPENSSL MBEDTLS NETTLE CNG LIBB2 LZ4 LZO ZSTD BZip2 LIBXML2 EXPAT PCREPOSIX LIBGCC \
           XATTR ACL ICONV TAR CPIO CAT TEST WERROR COVERAGE; do
    off+=("-DENABLE_$o=OFF")
  done
  cmake -G Ninja -S "$archive_src" -B "$archive_build" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="/usr/x86_64-w64-mingw32;$prefix.part" \
    "${off[@]}" -DENABLE_LZMA=ON -DENABLE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
    -DLIBLZMA_INCLUDE_DIR="$prefix.part/include" -DLIBLZMA_LIBRARY="$prefix.part/lib/liblzma.a" \
    -DZLIB_WINAPI_EXITCODE=1 -DZLIB_WINAPI_EXITCODE__TRYRUN_OUTPUT= \
    -DPOSIX_REGEX_LIB=NONE -DCMAKE_C_FLAGS=-DLZMA_API_STATIC >/dev/null
  ninja -C "$archive_build" -j "$jobs" archive_static >/dev/null
  cp "$archive_build/libarchive/libarchive_static.a" "$prefix.part/lib/libarchive.a"
  cp "$archive_src"/libarchive/archive{,_entry}.h "$prefix.part/include/"

  # What the libraries' licences ask to ship with them.
  mkdir -p "$prefix.part/share/licenses"/{libarchive,xz-utils,zlib}
  cp "$archive_src/COPYING" "$prefix.part/share/licenses/libarchive/"
  cp "$lzma_src/COPYING" "$prefix.part/share/licenses/xz-utils/"
  cp /usr/share/doc/libz-mingw-w64-dev/copyright "$prefix.part/share/licenses/zlib/"
  {
    echo "libarchive $(cat "$archive_src/.velk-version")"
    echo "xz-utils $(cat "$lzma_src/.velk-version")"
    echo "zlib $(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)"
  } > "$prefix.part/share/licenses/VERSIONS"
  rm -rf "$prefix.part/share/doc" "$prefix.part/share/man" "$prefix.part/lib/pkgconfig" \
    "$prefix.part/lib/liblzma.la"
  touch "$prefix.part/.velk-built"
  rm -rf "$prefix" && mv "$prefix.part" "$prefix"
fi

# The check: one small program, built for both sides, writes the same zip
# (a Cyrillic name, UTF-8 flag, fixed time) and the same .tar.xz, both to
# Cyrillic file names; under
# Wine through the libraries just built, here through the host's.
if [ ! -f "$checked" ]; then
  work=$(mktemp -d)
  trap 'velk_wine_stop; rm -rf "$work"' EXIT
  cat > "$work/probe.c" <<'EOF'
#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wchar.h>

static int write_one(const char *format, const wchar_t *out, const wchar_t *name)
{
    struct archive *a = archive_write_new();
    struct archive_entry *e = archive_entry_new();
    const char text[] = "Въпрос 1\n";
    if (strcmp(format, "zip") == 0) {
        archive_write_set_format_zip(a);
        archive_write_set_options(a, "zip:hdrcharset=UTF-8");
    } else {
        archive_write_set_format_pax_restricted(a);
        archive_write_add_filter_xz(a);
    }
#ifdef _WIN32
    if (archive_write_open_filename_w(a, out) != ARCHIVE_OK) return 1;
#else
    char path[256];
    wcstombs(path, out, sizeof path);
    if (archive_write_open_filename(a, path) != ARCHIVE_OK) return 1;
#endif
    archive_entry_copy_pathname_w(e, name);
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_mtime(e, 1765000000, 0);
    archive_entry_set_size(e, sizeof text - 1);
    if (archive_write_header(a, e) != ARCHIVE_OK) return 2;
    if (archive_write_data(a, text, sizeof text - 1) != (la_ssize_t)(sizeof text - 1)) return 3;
    archive_entry_free(e);
    if (archive_write_close(a) != ARCHIVE_OK) return 4;
    archive_write_free(a);
    return 0;
}

int main(void)
{
    /* Zip times are local times: both sides write them in UTC. */
#ifdef _WIN32
    _putenv("TZ=UTC");
    _tzset();
#else
    setenv("TZ", "UTC", 1);
    tzset();
    setlocale(LC_ALL, "");
#endif
    int rc = write_one("zip", L"Тест 5.zip", L"Тест 5/въпроси.txt");
    /* A .deb's tar members have ASCII names: libarchive 3.6.2 on Windows
       cannot put others in a pax header ("without pathname"). */
    return rc ? rc : 10 * write_one("tar", L"Тест 5.tar.xz", L"test-5/questions.txt");
}
EOF
  x86_64-w64-mingw32-gcc-posix -O2 -static -DLIBARCHIVE_STATIC -DLZMA_API_STATIC \
    -I"$prefix/include" "$work/probe.c" -o "$work/probe.exe" \
    -L"$prefix/lib" -larchive -llzma /usr/x86_64-w64-mingw32/lib/libz.a
  imports=$(x86_64-w64-mingw32-objdump -p "$work/probe.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort | xargs)
  echo "probe.exe imports: $imports"
  gcc -O2 "$work/probe.c" -o "$work/probe" $(pkg-config --cflags --libs libarchive)
  mkdir -p "$work/linux" "$work/windows"
  (cd "$work/linux" && LC_ALL=C.UTF-8 ../probe)
  velk_wine_prefix "$work/prefix"
  (cd "$work/windows" && wine ../probe.exe)
  for f in "Тест 5.zip" "Тест 5.tar.xz"; do
    [ -f "$work/windows/$f" ] || { echo "kit-libs: no \"$f\" written under Wine" >&2; exit 1; }
    if ! cmp "$work/linux/$f" "$work/windows/$f"; then
      echo "kit-libs: \"$f\" differs between Debian and Wine" >&2
      exit 1
    fi
    echo "\"$f\": $(stat -c %s "$work/windows/$f") bytes, the same from Debian and from Wine"
  done
  unzip -Z1 "$work/windows/Тест 5.zip" | grep -qx "Тест 5/въпроси.txt" ||
    { echo "kit-libs: the zip's entry name is not \"Тест 5/въпроси.txt\"" >&2; exit 1; }
  touch "$checked"
fi
echo "$prefix"
