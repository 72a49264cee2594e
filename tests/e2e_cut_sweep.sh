#!/usr/bin/env bash
# The keystroke script of a complete variant of every circuit (testdata/),
# cut short: at every point for circuit 0, at every third point for the
# others. Each cut run must end at once with exit status 3 and the one end
# line on standard error (a sanitizer report would be more), and leave no
# data file but a complete one: the old file of that name as it was, or the
# one the full run writes, and no temporary file.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
data="$here/../testdata"
work_folder

print_question="РЕЗУЛЬТАТЫ РАСПЕЧАТАТЬ (1), НЕТ (2)"
# Another variant's file under the name a script saves to: a cut run must
# leave it whole, or replace it whole.
for _ in $(seq 17); do printf ' 1 \r\n'; done >"$work/old.dat"

# full_run C: the whole script ends normally after the print question; the
# files it writes are the complete ones.
full_run() {
  local c=$1 dir="$work/full$1"
  mkdir "$dir" && cd "$dir" || return 1
  timeout 10 "$tpd" <"$data/variant-c$c.keys" >out.txt 2>err.txt
  local status=$?
  mkdir ../complete$c && mv ./*.DAT ../complete$c/ 2>/dev/null
  cd "$work"
  [ $status -eq 0 ] || { echo "circuit $c: full run exit status $status"; return 1; }
  [ "$(tail -n 2 "$dir/out.txt")" = "$print_question"$'\n'"? 2" ] ||
    { echo "circuit $c: the transcript does not end with the print question"; tail -n 5 "$dir/out.txt"; return 1; }
}

# cut_run C K: the first K bytes of the script.
cut_run() {
  local c=$1 k=$2 dir="$work/cut"
  rm -rf "$dir" && mkdir "$dir" && cd "$dir" || return 1
  local name f
  for f in "$work/complete$c"/*.DAT; do [ -e "$f" ] && cp "$work/old.dat" "$(basename "$f")"; done
  head -c "$k" "$data/variant-c$c.keys" | timeout -k 1 2 "$tpd" >/dev/null 2>../err.txt
  local status=$?
  local problem=""
  [ $status -eq 3 ] || problem="exit status $status"
  [ "$(cat ../err.txt)" = "tpd: end of input" ] || problem="$problem; standard error: $(head -c 300 ../err.txt)"
  for name in $(ls -A); do
    if [ -e "$work/complete$c/$name" ]; then
      cmp -s "$name" "$work/old.dat" || cmp -s "$name" "$work/complete$c/$name" ||
        problem="$problem; $name is incomplete"
    else
      problem="$problem; stray file $name"
    fi
  done
  cd "$work"
  [ -z "$problem" ] || { echo "circuit $c cut after $k bytes: ${problem#; }"; return 1; }
}

sweep() {  # sweep C STEP: every STEP-th point, from an offset that differs per circuit
  local c=$1 step=$2 size bad=0
  size=$(stat -c %s "$data/variant-c$c.keys")
  for ((k = c % step; k < size; k += step)); do
    cut_run "$c" "$k" || bad=$((bad + 1))
    [ $bad -lt 5 ] || break  # enough to see what is wrong
  done
  [ $bad -eq 0 ]
}

for c in 0 1 2 3 4 5 6 7 8; do
  check "circuit $c: the full script runs to the print question" full_run "$c"
done
saved_files() {  # the even circuits save MOTOR<C>.DAT, 17 CR LF lines
  local c
  for c in 0 2 4 6 8; do
    [ "$(grep -c $'\r$' "$work/complete$c/MOTOR$c.DAT" 2>/dev/null)" = 17 ] ||
      { echo "circuit $c: no complete MOTOR$c.DAT"; return 1; }
  done
}
check "the even circuits' full runs save their data files" saved_files
check "circuit 0 cut at every point" sweep 0 1
for c in 1 2 3 4 5 6 7 8; do
  check "circuit $c cut at every third point" sweep "$c" 3
done
finish
