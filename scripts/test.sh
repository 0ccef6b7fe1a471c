#!/usr/bin/env bash
# Sets up, builds and runs every test: on SQLite, and on a throwaway
# PostgreSQL cluster made by pg_virtualenv (which sets PGHOST and friends).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build -j2
# The Debian package: built, checked, installed and started as installed.
bash scripts/package-check.sh
export QT_QPA_PLATFORM=offscreen QTEST_DISABLE_CRASH_HANDLER=1 QTEST_DISABLE_STACK_DUMP=1
if [ "${WELFARE_SANITIZE:-0}" = 1 ]; then
  # A second, checked build: every test under AddressSanitizer and UBSan,
  # on SQLite only (no PGHOST), before the normal run below.
  cmake -S . -B build-sanitize -G Ninja -DWELFARE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  cmake --build build-sanitize -j2
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    env -u PGHOST ctest --test-dir build-sanitize --output-on-failure -j2 </dev/null
fi
# Tests never wait on a terminal. The throw-away cluster lives in a temporary
# folder (-t) even as root, so two runs on one machine never meet.
exec pg_virtualenv -t sh -c 'ctest --test-dir build --output-on-failure -j2' </dev/null
