#!/usr/bin/env bash
# Sets up, builds and opens the program. With no database named it uses the
# embedded SQLite file (created with demo data on first start); pass
# --database URL or set WELFARE_DATABASE to use a shared PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build -j2 --target velmora-welfare welfare-admin
exec build/src/app/velmora-welfare "$@"
