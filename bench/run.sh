#!/usr/bin/env bash
# The measured cost of the program: wall time of a complete variant as a
# ratio to a do-nothing process, bytes per echoed key in a terminal, peak
# resident memory. Builds the program as built for use when no binary is
# named. The figures are printed, not judged: the run fails only when the
# measuring fails.
#
#   bench/run.sh [TPD]        TPD_BENCH_RUNS=N sets the repeats (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ge 1 ]; then
  tpd=$1
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target tpd bench-safe-save >/dev/null
  tpd=build/tpd
fi
exec python3 bench/measure.py "$tpd" testdata
