#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run more than once; everything comes from Debian's own archive.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  libgl-dev libxkbcommon-dev
  qt6-charts-dev libqt6opengl6-dev
  libxlsxwriter-dev libzip-dev libfreexl-dev libsodium-dev libpq-dev
  fonts-thai-tlwg fontconfig
  postgresql postgresql-contrib postgresql-common
  xvfb xauth imagemagick poppler-utils
)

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
