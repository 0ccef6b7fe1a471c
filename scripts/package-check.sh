#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks it with lintian
# (no error, and no hardening tag even when pedantic), installs it as an IT
# administrator would (apt-get install ./…deb), starts the installed program
# on a display and checks that every library it loaded comes from a package
# its dependencies bring, runs welfare-admin against its new embedded
# database, and reads both commands' help. Run after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
rm -f build/velmora-welfare_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/velmora-welfare_*.deb)
echo "package: $deb"
lintian --fail-on error "$deb"
# Binaries built without Debian's hardening flags show as tags here.
hardening=$(lintian --pedantic --tag-display-limit 0 "$deb" | grep -E 'hardening-' || true)
if [ -n "$hardening" ]; then
  echo "the binaries lack hardening:"; echo "$hardening"; exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y --no-install-recommends "./$deb" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/FN_Velmora.sqlite"
# The installed program, on an X display as on a workstation, creates the
# embedded database with its demo data and waits at its login panel; it is
# still running when the time is up. What it loaded by then is read from its
# memory map.
set +e
HOME="$work" xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
  /usr/bin/velmora-welfare --database "$1" >"$2/run.log" 2>&1 &
  pid=$!
  sleep 15
  kill -0 "$pid" 2>/dev/null || exit 3
  grep -oE "/[^ ]+[.]so([.][0-9]+)*$" "/proc/$pid/maps" | sort -u >"$2/loaded"
  kill "$pid"; wait "$pid"; exit 0' sh "$db" "$work"
status=$?
set -e
if [ "$status" -ne 0 ]; then
  echo "the installed program ended early ($status):"; cat "$work/run.log"; exit 1
fi

# Every package the declared dependencies bring, followed to the end (of
# alternatives and virtual packages, the ones installed here).
declare -A closure=()
queue=(velmora-welfare)
while [ ${#queue[@]} -gt 0 ]; do
  pkg=${queue[0]}; queue=("${queue[@]:1}")
  [ -n "${closure[$pkg]:-}" ] && continue
  closure[$pkg]=1
  deps=$(dpkg-query -W -f='${Depends}, ${Pre-Depends}' "$pkg" 2>/dev/null || true)
  for alt in $(echo "$deps" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/ //g' | sort -u); do
    if [ "$(dpkg-query -W -f='${Status}' "$alt" 2>/dev/null)" = "install ok installed" ]; then
      queue+=("$alt")
    else
      for provider in $(dpkg-query -W -f='${Package} ${Provides}\n' 2>/dev/null |
                          awk -v v="$alt" '{for (i = 2; i <= NF; i++) { p = $i; sub(/,$/, "", p); if (p == v) print $1 }}'); do
        queue+=("$provider")
      done
    fi
  done
done
undeclared=""
while read -r lib; do
  owner=$(dpkg -S "$lib" 2>/dev/null || dpkg -S "$(readlink -f "$lib")" 2>/dev/null ||
          dpkg -S "${lib#/usr}" 2>/dev/null || true)
  pkg=${owner%%:*}
  if [ -z "$pkg" ]; then
    undeclared+="  $lib (from no package)"$'\n'
  elif [ -z "${closure[$pkg]:-}" ]; then
    undeclared+="  $lib ($pkg)"$'\n'
  fi
done <"$work/loaded"
if [ -n "$undeclared" ]; then
  echo "the installed program loaded libraries its dependencies do not bring:"
  printf '%s' "$undeclared"; exit 1
fi
echo "every one of the $(wc -l <"$work/loaded") libraries it loaded comes with its dependencies"
/usr/bin/welfare-admin --database "$db" backup "$work/backup.sqlite"
/usr/bin/welfare-admin --database "$work/restored.sqlite" restore "$work/backup.sqlite"
test -x /usr/libexec/velmora-welfare/welfare-sheet-reader
# Read whole before searching: grep -q ending a pipe early would break it.
program_help=$(/usr/bin/velmora-welfare --help)
admin_help=$(/usr/bin/welfare-admin --help)
admin_page=$(zcat /usr/share/man/man1/welfare-admin.1.gz)
grep -q -- --read-database <<<"$program_help"
grep -q -- server-setup <<<"$admin_help"
grep -qF 'set\-gate\-password' <<<"$admin_page"
echo "installed package works"
