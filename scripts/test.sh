#!/usr/bin/env bash
# Builds everything and runs every test: once as built for use, once under
# AddressSanitizer and UndefinedBehaviorSanitizer (a sanitizer report fails);
# the web edition and its tests in headless Chromium; then a minute of fuzzing
# per fuzz target, and the benchmarks once (their figures are reported, not
# judged).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test </dev/null
jobs=$(nproc)
start=$SECONDS
took() { echo "=== $1: $((SECONDS - start)) s"; start=$SECONDS; }

# Warnings are errors in both builds (TPD_WERROR), whatever a cache says.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTPD_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
took "build and tests"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTPD_SANITIZE=ON -DTPD_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
took "build and tests under the sanitizers"

scripts/web.sh --build-only </dev/null
(cd web && npm test)
took "web edition and browser tests"

fuzz/run.sh 60
took "fuzzing"

bench/run.sh build/tpd
python3 bench/esc_flood.py build/tpd
bench/document.sh build
node web/bench/measure.mjs
node web/bench/typing.mjs
node web/bench/check.mjs
bench/verify.sh build
took "benchmark"
