#!/usr/bin/env bash
# Installs what is missing and builds everything into build/ at the top of the repository.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
jobs=$(nproc)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELVAR_SHARED_DIR="${QUELVAR_SHARED_DIR:-$top/../shared}" >/dev/null
cmake --build "$top/build" -j "$jobs"
