#!/usr/bin/env bash
# Installs what is missing and builds everything into build/ at the top of the repository. Another
# folder can be named with QUELVAR_BUILD_DIR, only some targets with QUELVAR_TARGETS ("quelvar
# quelvar-sefaz"); arguments are passed to CMake's configuration.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
jobs=${QUELVAR_JOBS:-$(nproc)}
dir=${QUELVAR_BUILD_DIR:-$top/build}
# Compiler-cache hits across clones in other folders (CI builds a fresh clone each time).
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELVAR_SHARED_DIR="${QUELVAR_SHARED_DIR:-$top/../shared}" "$@" >/dev/null
# shellcheck disable=SC2086 # the targets are words
cmake --build "$dir" -j "$jobs" ${QUELVAR_TARGETS:+--target $QUELVAR_TARGETS}
