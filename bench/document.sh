#!/usr/bin/env bash
# The cost of the design document (bench/document.py says what is measured).
#
#   bench/document.sh [BUILD]     BUILD: the build folder (default build)
#                                 TPD_BENCH_RUNS=N sets the repeats (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 bench/document.py "$(realpath "${1:-build}")" testdata
