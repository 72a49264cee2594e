#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz
# and runs each for a bounded time, starting from its seed corpus and its
# saved regression inputs. A crash fails the run, and its input is copied
# into fuzz/regressions/TARGET/, where the ordinary test run replays it from
# then on (commit it).
#
#   fuzz/run.sh [SECONDS_PER_TARGET]      default 60
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
targets=(number console dat path design escape)

# The whole project in the fuzz build carries the coverage instrumentation,
# so the fuzzer sees into the libraries, not just into the target file.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTPD_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/crash"
  # New inputs go into the scratch corpus; the committed seeds stay as they are.
  # The key reader's inputs reach a mebibyte (a flood of ESC), on a small
  # stack so that a recursion per byte shows; the large seeds are written by
  # the build (build-fuzz/fuzz-seeds).
  options=()
  stack=8192
  if [ "$t" = escape ]; then options=(-max_len=1048576); stack=1024; fi
  if ! (ulimit -s "$stack" && exec "$build/tests/fuzz_$t" "$work/$t/corpus" "fuzz/corpus/$t" "fuzz/regressions/$t" \
      "$build/fuzz-seeds/$t" "${options[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/$t/crash/") >"$work/$t/log" 2>&1; then
    failed+=("$t")
    mkdir -p "fuzz/regressions/$t"
    for f in "$work/$t/crash"/*; do
      [ -e "$f" ] || continue
      cp "$f" "fuzz/regressions/$t/"
      echo "fuzz $t: kept fuzz/regressions/$t/$(basename "$f")"
    done
    echo "--- fuzz $t failed:"
    grep -v '^#' "$work/$t/log" | tail -40
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log")
  echo "fuzz $t: ${runs:-?} inputs in ${seconds}s, $(ls "$work/$t/corpus" | wc -l) new inputs found"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found failures in: ${failed[*]}" >&2
  exit 1
fi
