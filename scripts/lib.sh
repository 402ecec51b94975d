# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts: the pieces they share, written once.

# Checks a script's arguments: exactly one, naming a bank file that is there.
# Otherwise the usage line and status 2.   velk_bank_argument USAGE "$@"
velk_bank_argument() {
  local usage=$1
  shift
  if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    [ $# -eq 1 ] && echo "$1: there is no such bank file" >&2
    echo "usage: $usage" >&2
    exit 2
  fi
}

# The sanitizers' settings for every run under them: leaks count, a stack
# trace with every finding, the first finding ends the run; the known leak
# of a library (tests/lsan.supp) is passed over.
velk_sanitizer_env() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

# Reproducible packages: the times they carry are the last commit's, or a
# fixed day outside a git checkout, unless SOURCE_DATE_EPOCH is set.
velk_source_date_epoch() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
      SOURCE_DATE_EPOCH=$(date -d 2026-12-11T12:00:00Z +%s)
  fi
  export SOURCE_DATE_EPOCH
}

# Sets `id` and `title` to the bank's, as its checker reads them: its 'id:'
# line or folder name, and settings row 3.   velk_bank_names CHECKER BANK
velk_bank_names() {
  id=$("$1" --id "$2") && title=$("$1" --title "$2")
}

# What a cross build for Windows needs of the host's Qt: its tools (moc,
# rcc) and their CMake packages, which the toolchain's find-root mode hides.
velk_host_qt_flags=(-DQT_HOST_PATH=/usr
                    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
                    -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo)

# The folders of the DLLs a Windows program of ours loads: Qt's, then the
# MinGW runtime's.   dirs=($(velk_mingw_dll_dirs QT_DIR))
velk_mingw_dll_dirs() {
  echo "$1/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")" \
    /usr/x86_64-w64-mingw32/lib
}

# A path as Wine's programs see it (C:\..., Z:\...), or with -u the other
# way round.   velk_winpath PATH [-u]
velk_winpath() {
  wine winepath "${2:--w}" "$1" 2>/dev/null | tr -d '\r'
}

# A fresh Debian 12 (debootstrap --variant=minbase) in the folder $1, as a
# school's PC begins, with /proc and /dev/pts mounted until the calling
# script ends, and the archive the host takes its packages from (with its
# security updates). Then `velk_in_root CMD…` runs a command there with
# nothing of this shell's environment, and `velk_root_install DEB` installs
# a package with apt-get. Needs root (or sudo) and the network.
velk_fresh_root() {
  velk_root=$1
  velk_sudo=""
  [ "$(id -u)" -ne 0 ] && velk_sudo="sudo"
  local mirror=${VELK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  trap velk_root_unmount EXIT
  echo "== a fresh Debian 12 in $velk_root" >&2
  $velk_sudo rm -rf "$velk_root"
  $velk_sudo debootstrap --variant=minbase bookworm "$velk_root" "$mirror" >/dev/null
  $velk_sudo mount -t proc proc "$velk_root/proc"
  $velk_sudo mount --bind /dev/pts "$velk_root/dev/pts"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    $velk_sudo cp /etc/apt/sources.list.d/debian.sources "$velk_root/etc/apt/sources.list.d/"
    $velk_sudo sed -i 's/^Types: deb deb-src$/Types: deb/' "$velk_root/etc/apt/sources.list.d/debian.sources"
    $velk_sudo rm -f "$velk_root/etc/apt/sources.list"
  fi
  velk_in_root apt-get update -qq
}
velk_root_unmount() {
  $velk_sudo umount "$velk_root/dev/pts" 2>/dev/null || true
  $velk_sudo umount "$velk_root/proc" 2>/dev/null || true
}
velk_in_root() {
  $velk_sudo chroot "$velk_root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
}
velk_root_install() {
  echo "== apt-get install ./$(basename "$1")" >&2
  $velk_sudo cp "$1" "$velk_root/tmp/"
  velk_in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./tmp/$(basename "$1")" </dev/null >/dev/null
}
