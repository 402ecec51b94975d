#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's kit on a fresh Debian 12 without a compiler:
#   scripts/kit-check.sh [dist/velk-teacher_<version>_amd64.deb]
# makes a minimal Debian 12 root (debootstrap --variant=minbase) in
# VELK_KIT_ROOT (/tmp/kitroot), installs the kit there with apt-get as a
# school would, sees that the root has no compiler, no CMake and no Qt
# development files, writes a bank that the source tree never held and makes
# its four files with `velk-teacher make`; then installs the pupil's package
# it made. Needs root (or sudo) and the network; not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls -t dist/velk-teacher_*_amd64.deb 2>/dev/null | head -n1)}
[ -f "$deb" ] || { echo "usage: scripts/kit-check.sh [velk-teacher_VERSION_amd64.deb]" >&2; exit 2; }
deb=$(realpath "$deb")
scripts/deps.sh debootstrap imagemagick
source scripts/lib.sh
velk_fresh_root "${VELK_KIT_ROOT:-/tmp/kitroot}"
velk_root_install "$deb"
velk_in_root dpkg-query -W -f='Installed: ${Package} ${Version}\nDepends: ${Depends}\n' velk-teacher

# Nothing here could compile a program.
for tool in cc gcc g++ c++ clang cmake make qmake qmake6 moc; do
  if velk_in_root sh -c "command -v $tool" >/dev/null; then
    echo "FAIL: the root has $tool" >&2
    exit 1
  fi
done
if velk_in_root sh -c 'ls /usr/include/*/qt6 /usr/include/x86_64-linux-gnu/qt6 2>/dev/null | head -n1' | grep -q .; then
  echo "FAIL: the root has Qt's development headers" >&2
  exit 1
fi
echo "No compiler, CMake or Qt development files in the root." >&2

# A bank made up here, with a figure drawn here.
work=$(mktemp -d)
stamp=$(date -u +%Y%m%d%H%M%S)
mkdir -p "$work/bank"
convert -size 160x100 xc:white -stroke black -fill none -draw 'circle 80,50 80,10' \
  -draw 'line 40,50 120,50' -colorspace Gray "PNG8:$work/bank/krag.png"
cat > "$work/bank/bank.txt" <<EOF
id: kit-check
setting: Настройки - последната цифра
setting: Фраза - 0
setting: Проверка за налучкване - 0
setting: Проверка на комплекта $stamp
setting: Обяснения - 1
setting: Преглед - 1
stem: Колко е 12 : 4?
right: 3
option: 4
option: 8
explain: 12 : 4 = 3
stem: Отсечката през центъра на кръга, с краища на окръжността, е…
right: диаметър
option: радиус
option: хорда през края
option: допирателна
explain: Диаметърът минава през центъра.
figure: krag.png
stem: Коя е столицата на България?
right: София
option: Пловдив
option: Варна
explain: София е столицата.
EOF
$velk_sudo rm -rf "$velk_root/root/check"
$velk_sudo cp -r "$work/bank" "$velk_root/root/check"
rm -rf "$work"

echo "== velk-teacher make" >&2
velk_in_root velk-teacher make /root/check/bank.txt --out /root/check/made
made=$velk_root/root/check/made
missing=0
for f in velk-kit-check_1.0.0_amd64.deb velk-kit-check-windows-x86_64.zip velk-kit-check-x64.msi \
         само-за-учителя/velk-kit-check-отговори.pdf; do
  if [ -s "$made/$f" ]; then
    printf '%10d  %s\n' "$(stat -c %s "$made/$f")" "$f"
  else
    echo "FAIL: no $f" >&2
    missing=1
  fi
done
[ $missing -eq 0 ] || exit 1

echo "== the pupil's package it made" >&2
velk_root_install "$velk_root/root/check/made/velk-kit-check_1.0.0_amd64.deb"
velk_in_root dpkg -L velk-kit-check | grep -E '^/usr/(bin|share/velk)' >&2
echo "kit check passed: all four files made in a Debian 12 root without a compiler"
