#!/usr/bin/env bash
# The cost of the design document: the wall time of tpd-report, without and
# with the simulation check, for the design of every testdata variant
# (target 3 s) and the size of its PDF (target 300 KiB); without the check
# also against the program's own --version (target at most 2x), a --version
# run before each document run and the median of the pairs' ratios, so that
# the load of a shared machine weighs on both alike. The figures are
# printed, not judged: the run fails only when the measuring fails.
#
#   bench/document.sh [BUILD]     BUILD: the build folder (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${TPD_BENCH_RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median_us() {  # the median wall time of a command in microseconds
  local times=()
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" >/dev/null
    times+=($(( ($(date +%s%N) - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}
version=$(median_us "$build/tpd-report" --version)
printf 'tpd-report --version: median %d.%03d ms\n' $((version / 1000)) $((version % 1000))

for keys in testdata/variant-c*.keys; do
  c=${keys##*variant-c}
  c=${c%.keys}
  "$build/tpd" --design "$work/d$c.json" <"$keys" >/dev/null 2>&1
  for mode in "" --verify; do
    times=()
    ratios=()
    for _ in $(seq "$runs"); do
      if [ -z "$mode" ]; then
        start=$(date +%s%N)
        "$build/tpd-report" --version >/dev/null
        own=$(( ($(date +%s%N) - start) / 1000 ))
      fi
      start=$(date +%s%N)
      # shellcheck disable=SC2086
      "$build/tpd-report" "$work/d$c.json" "$work/d$c.pdf" $mode
      times+=($(( ($(date +%s%N) - start) / 1000 )))
      [ -z "$mode" ] && ratios+=("$(awk -v m="${times[-1]}" -v v="$own" 'BEGIN { printf "%.3f", m / v }')")
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    max=$(printf '%s\n' "${times[@]}" | sort -n | tail -1)
    size=$(stat -c %s "$work/d$c.pdf")
    ratio=""
    [ -z "$mode" ] && ratio="; $(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(( (runs + 1) / 2 ))p" |
      awk '{ printf "%.1f", $1 }')x --version (target 2x)"
    printf 'tpd-report C=%s%s: median %d.%03d s, max %d.%03d s (target 3 s); PDF %d KiB (target 300 KiB)%s\n' \
      "$c" "${mode:+ $mode}" $((median / 1000000)) $(((median / 1000) % 1000)) \
      $((max / 1000000)) $(((max / 1000) % 1000)) $(((size + 1023) / 1024)) "$ratio"
  done
done
