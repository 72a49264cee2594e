#!/usr/bin/env bash
# The time of a whole tpd-verify of one design (every operating point), and
# how each operating point's time splits between its search and its final
# run (the three points run side by side, each in a process of its own).
# Reported, not judged (target: 1 s, none over 2 s).
#   bench/verify.sh BUILD-DIR [C...]   (all nine circuits by default, and
#   the joint-control ones with their sized equalizing reactor: 1-sized ...)
set -euo pipefail
build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
shift || true
circuits=("$@")
[ ${#circuits[@]} -gt 0 ] || circuits=(0 1 2 3 4 5 6 7 8 1-sized 6-sized 7-sized)
for circuit in "${circuits[@]}"; do
  "$build/tpd" --design design.json <"$here/testdata/variant-c$circuit.keys" >/dev/null
  start=$(date +%s%N)
  # A check that fails is timed and reported too; the others go on.
  status=0
  "$build/tpd-verify" design.json --timing >/dev/null 2>timing.txt || status=$?
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  printf "tpd-verify, circuit C = %s: %d.%03d s in all (target 1 s)" "$circuit" $((ms / 1000)) $((ms % 1000))
  [ $status -eq 0 ] && echo || echo ", FAILED with status $status"
  sed 's/^tpd-verify: /  /' timing.txt
done
