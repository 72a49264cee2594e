#!/usr/bin/env bash
# The time of a whole tpd-verify of one design (every operating point), and
# how each operating point's time splits between its search and its final
# run (the three points run side by side, each in a process of its own).
# Reported, not judged (target: 1 s, none over 2 s).
#   bench/verify.sh BUILD-DIR [C...]   (all nine circuits by default)
set -euo pipefail
build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
shift || true
circuits=("$@")
[ ${#circuits[@]} -gt 0 ] || circuits=(0 1 2 3 4 5 6 7 8)
for circuit in "${circuits[@]}"; do
  "$build/tpd" --design design.json <"$here/testdata/variant-c$circuit.keys" >/dev/null
  start=$(date +%s%N)
  "$build/tpd-verify" design.json --timing >/dev/null 2>timing.txt
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  printf "tpd-verify, circuit C = %s: %d.%03d s in all (target 1 s)\n" "$circuit" $((ms / 1000)) $((ms % 1000))
  sed 's/^tpd-verify: /  /' timing.txt
done
