#!/usr/bin/env bash
# Builds the program and starts it in this terminal.
#   scripts/run.sh [ARGS...]                 build into build/ and run tpd ARGS
#   scripts/run.sh --build-only [BUILD-DIR]  only build (build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
build_only=0
if [ "${1:-}" = --build-only ]; then
  build_only=1
  build=${2:-build}
fi
scripts/setup.sh run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Every program tpd may start, and what `cmake --install` installs with them.
cmake --build "$build" --target tpd tpd-schematic tpd-report tpd-verify
[ $build_only = 1 ] && exit 0
exec "$build/tpd" "$@"
