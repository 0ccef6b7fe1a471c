#!/usr/bin/env bash
# Sets up, builds and runs every test: on SQLite, and on a throwaway
# PostgreSQL cluster made by pg_virtualenv (which sets PGHOST and friends).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build -j2
export QT_QPA_PLATFORM=offscreen QTEST_DISABLE_CRASH_HANDLER=1 QTEST_DISABLE_STACK_DUMP=1
# Tests never wait on a terminal.
exec pg_virtualenv sh -c 'ctest --test-dir build --output-on-failure -j2' </dev/null
