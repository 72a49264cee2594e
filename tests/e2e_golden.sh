#!/usr/bin/env bash
# The nine whole-variant scripts of testdata/ in stream mode: each transcript
# must be byte for byte the one kept beside its script, so a changed line
# anywhere in the dialogue fails. With --update the transcripts are written
# instead: only after a deliberate change of the dialogue, and the diff is
# read before it is committed (scripts/update-transcripts.sh).
tpd=$(realpath "$1")
here=$(realpath "$2")
mode=${3:-check}
. "$here/e2e_lib.sh"
data=$(realpath "$here/../testdata")
work_folder

# variant_transcript C OUT: the transcript of the whole script of circuit C,
# run in an empty folder.
variant_transcript() {
  local c=$1 out=$2 dir="$work/c$1"
  mkdir "$dir" && cd "$dir" || return 1
  timeout 10 "$tpd" <"$data/variant-c$c.keys" >raw.txt 2>err.txt
  local status=$?
  cd "$work"
  free_space_as_n <"$dir/raw.txt" >"$out"
  [ $status -eq 0 ] || { echo "circuit $c: exit status $status"; cat "$dir/err.txt"; return 1; }
  [ ! -s "$dir/err.txt" ] || { echo "circuit $c: standard error:"; cat "$dir/err.txt"; return 1; }
}

same_as_kept() {
  local c=$1 kept="$data/variant-c$1.transcript"
  variant_transcript "$c" "$work/c$c.txt" || return 1
  [ -f "$kept" ] || { echo "no $kept: run scripts/update-transcripts.sh"; return 1; }
  cmp -s "$kept" "$work/c$c.txt" && return 0
  diff -u --label kept --label now "$kept" "$work/c$c.txt" | head -n 40
  return 1
}

for c in 0 1 2 3 4 5 6 7 8; do
  if [ "$mode" = --update ]; then
    check "circuit $c: transcript written" variant_transcript "$c" "$data/variant-c$c.transcript"
  else
    check "circuit $c: the transcript is the kept one" same_as_kept "$c"
  fi
done
finish
