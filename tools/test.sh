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

# Unoptimised with line tables only, the instrumented build compiles in a third of the time -O1 -g
# takes, and its tests still run quickly. Only our code is instrumented (the Firebird client,
# OpenSSL and Qt are the system's); their one-time allocations are suppressed by name.
# It compiles beside the tests at the lowest priority, so it takes only the processor time the tests
# leave while they wait on the database, child processes and sockets.
asanLog="$top/build-asan.log"
(
  QUELVAR_BUILD_DIR="$top/build-asan" nice -n 19 bash "$top/tools/build.sh" -DQUELVAR_SANITIZE=ON \
    -DQUELVAR_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" >"$asanLog" 2>&1
  echo "$(date +%s)" >"$asanLog.done"
) &
asanBuild=$!

export QT_QPA_PLATFORM=offscreen
testsOk=0
ctest --test-dir "$top/build" -j "$jobs" --output-on-failure --timeout 600 || testsOk=$?
tested=$(date +%s)
asanOk=0
wait "$asanBuild" || asanOk=$?
if [ "$asanOk" -ne 0 ]; then
  cat "$asanLog"
  echo "the instrumented build failed" >&2
  exit "$asanOk"
fi
[ "$testsOk" -eq 0 ] || exit "$testsOk"
asanBuilt=$(date +%s)
ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
LSAN_OPTIONS="suppressions=$top/tools/sanitizers.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-asan" -j "$jobs" --output-on-failure --timeout 900
echo "build: $((built - start)) s, tests: $((tested - built)) s (the instrumented build beside them, done" \
     "$(( $(cat "$asanLog.done") - built )) s after they began), waiting for it: $((asanBuilt - tested)) s," \
     "sanitizer tests: $(( $(date +%s) - asanBuilt )) s"
