#!/usr/bin/env bash
# Builds the Debian package from the build folder, installs it as an IT
# administrator would (apt-get install ./…deb), starts the installed program
# offscreen on a new embedded database, runs welfare-admin against that
# database, and checks the package with lintian. Run after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
rm -f build/velmora-welfare_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/velmora-welfare_*.deb)
echo "package: $deb"
lintian --fail-on error "$deb"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y --no-install-recommends "./$deb" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/FN_Velmora.sqlite"
# The installed program creates the embedded database with its demo data and
# waits at its login panel; it is still running when the time is up.
set +e
QT_QPA_PLATFORM=offscreen HOME="$work" timeout 20 /usr/bin/velmora-welfare --database "$db" >"$work/run.log" 2>&1
status=$?
set -e
if [ "$status" -ne 124 ]; then
  echo "the installed program ended early ($status):"; cat "$work/run.log"; exit 1
fi
/usr/bin/welfare-admin --database "$db" backup "$work/backup.sqlite"
/usr/bin/welfare-admin --database "$work/restored.sqlite" restore "$work/backup.sqlite"
test -x /usr/libexec/velmora-welfare/welfare-sheet-reader
echo "installed package works"
