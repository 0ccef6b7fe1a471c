#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run more than once; everything comes from Debian's own archive.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-l10n-tools qt6-tools-dev
  libgl-dev libxkbcommon-dev
  qt6-charts-dev libqt6opengl6-dev
  libxlsxwriter-dev libzip-dev zlib1g-dev libfreexl-dev libsodium-dev libpq-dev
  fonts-thai-tlwg fontconfig
  postgresql postgresql-contrib postgresql-common
  xvfb xauth imagemagick poppler-utils
  libreoffice-calc-nogui
  lintian
)
# libreoffice-calc-nogui: the tests check that a spreadsheet program opens
# the statistics and history exports (headless conversion to CSV).
# lintian: the Debian package is checked as the test command builds it.

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A desktop menu entry for this checkout's program (rewritten each run, so
# running again changes nothing). The program itself is built by run.sh.
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
APPS="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$APPS"
cat > "$APPS/velmora-welfare.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=ระบบสวัสดิการพนักงานส่วนงาน
Name[en]=Staff welfare fund
Comment=บันทึกการเบิกสวัสดิการ ใบเบิก สรุปส่งกองคลัง และใบสำคัญจ่าย
Exec="$ROOT/build/src/app/velmora-welfare"
Icon=$ROOT/src/app/resources/velmora-welfare.png
Terminal=false
Categories=Office;Finance;
StartupWMClass=velmora-welfare
DESKTOP
