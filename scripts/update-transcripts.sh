#!/usr/bin/env bash
# Writes testdata/variant-cN.transcript anew from the built program. Run it
# only after a deliberate change of the dialogue, then read `git diff
# testdata/` line by line before committing: every changed line is a change
# the user sees.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target tpd
tests/e2e_golden.sh "$build/tpd" tests --update
