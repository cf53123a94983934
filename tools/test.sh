#!/usr/bin/env bash
# Sets up, builds and runs every test. CI calls this.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
start=$(date +%s)
bash "$top/tools/build.sh"
built=$(date +%s)
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$top/build" -j "${QUELVAR_JOBS:-$(nproc)}" --output-on-failure --timeout 600
echo "build: $((built - start)) s, tests: $(( $(date +%s) - built )) s"
