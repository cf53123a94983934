#!/usr/bin/env bash
# Sets up, builds and runs every test; then builds the libraries without Qt and their tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs those, so that a memory
# error, a leak or undefined behaviour of ours fails the run. CI calls this.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QUELVAR_JOBS:-$(nproc)}
start=$(date +%s)
bash "$top/tools/build.sh"
built=$(date +%s)
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$top/build" -j "$jobs" --output-on-failure --timeout 600
tested=$(date +%s)

# Unoptimised with line tables only, the instrumented build compiles in a third of the time -O1 -g
# takes, and its tests still run quickly. Only our code is instrumented (the Firebird client,
# OpenSSL and Qt are the system's); their one-time allocations are suppressed by name.
QUELVAR_BUILD_DIR="$top/build-asan" bash "$top/tools/build.sh" -DQUELVAR_SANITIZE=ON -DQUELVAR_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1"
asanBuilt=$(date +%s)
ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
LSAN_OPTIONS="suppressions=$top/tools/sanitizers.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-asan" -j "$jobs" --output-on-failure --timeout 900
echo "build: $((built - start)) s, tests: $((tested - built)) s," \
     "sanitizer build: $((asanBuilt - tested)) s, sanitizer tests: $(( $(date +%s) - asanBuilt )) s"
