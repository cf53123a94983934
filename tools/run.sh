#!/usr/bin/env bash
# Sets up, builds, makes the embedded demo database on first use and starts the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/build.sh"
exec "$top/build/app/quelvar" "$@"
