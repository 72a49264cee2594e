#!/usr/bin/env bash
# The same keys give the same dialogue in a real terminal (tmux) as through a
# pipe. Each whole-variant script of testdata/ is typed into tmux in pieces;
# after each piece the terminal's screen must be the screen the stream
# transcript of the script cut at the same byte ends on: the title, the
# circuit list with the typed number, three points in the calculation, and
# the print question with its answer typed but not yet entered.
#
# The stream transcript cannot move up or left, so it is replayed into rows
# only where the dialogue is a plain 80-column page written downwards: the
# points lie outside the 40-column file offers and the schematic.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
if ! command -v tmux >/dev/null; then echo "tmux is missing"; exit 1; fi
export LC_ALL=C.UTF-8  # the replay counts characters, not bytes
data=$(realpath "$here/../testdata")
base=$(mktemp -d)
sock="tpd-same-$$"
trap 'tmux_stop; rm -rf "$base"' EXIT

# drop_blank_tail: the lines of standard input without the blank ones at the end.
drop_blank_tail() { sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# stream_screen FILE: the screen the stream transcript FILE ends on, as
# capture-pane shows it: the page after the last clearing, each line cut
# into rows of 80 characters (a backspace erasing the character before it),
# the last 24 rows, trailing blanks dropped.
stream_screen() {
  local text line rows=() i
  text=$(cat "$1"; printf x)
  text=${text%x}
  text=${text##*$'\f\n'}
  while :; do
    line=${text%%$'\n'*}
    while [[ $line == *$'\b'* ]]; do
      local before=${line%%$'\b'*}
      line=${before%?}${line#*$'\b'}
    done
    if [ -z "$line" ]; then rows+=(""); fi
    for ((i = 0; i < ${#line}; i += 80)); do rows+=("${line:i:80}"); done
    [[ $text == *$'\n'* ]] || break
    text=${text#*$'\n'}
  done
  local first=$(( ${#rows[@]} > 24 ? ${#rows[@]} - 24 : 0 ))
  for ((i = first; i < ${#rows[@]}; i++)); do
    line=${rows[i]}
    printf '%s\n' "${line%"${line##*[! ]}"}"
  done | drop_blank_tail
}

terminal_screen() { tmux_screen | sed 's/ *$//' | drop_blank_tail; }

# same_screen C K: the terminal shows what the stream shows after the first
# K bytes of the script of circuit C (waiting up to 10 s for it to get there).
same_screen() {
  local c=$1 k=$2
  rm -rf stream && mkdir stream && (cd stream && head -c "$k" "$data/variant-c$c.keys" |
    timeout 10 "$tpd" >../cut.txt 2>/dev/null)
  stream_screen cut.txt | free_space_as_n >expected.txt
  for _ in $(seq 100); do
    terminal_screen | free_space_as_n >shown.txt
    cmp -s expected.txt shown.txt && return 0
    sleep 0.1
  done
  echo "--- circuit $c after $k bytes: stream (-) against terminal (+)"
  diff -u expected.txt shown.txt
  return 1
}

# type_bytes C FROM TO: bytes FROM..TO-1 of the script, as if typed.
type_bytes() {
  [ "$3" -gt "$2" ] || return 0
  tail -c +$(($2 + 1)) "$data/variant-c$1.keys" | head -c $(($3 - $2)) >piece
  tmux -L "$sock" load-buffer -b piece "$work/piece" &&
    tmux -L "$sock" paste-buffer -d -b piece -t t
}

# The byte after the Nth line end of the script (its 20th is an answer of
# the calculation for every circuit).
after_line() { LC_ALL=C awk -v n="$2" '{ at += length($0) + 1 } NR == n { print at }' "$data/variant-c$1.keys"; }

variant() {
  local c=$1 size at=0 k
  size=$(stat -c %s "$data/variant-c$c.keys")
  # A folder of its own for each variant, the stream runs in one below it.
  work="$base/run$c"
  mkdir "$work" && cd "$work" || return 1
  tmux_start || return 1
  wait_for " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д" || return 1
  for k in 0 2 $(after_line "$c" 20) $(after_line "$c" 30) $(after_line "$c" 40) $((size - 1)); do
    type_bytes "$c" "$at" "$k" && same_screen "$c" "$k" || return 1
    at=$k
  done
  # The last Enter answers the print question: the program ends as usual.
  type_bytes "$c" "$at" "$size" && ended && [ "$(cat status)" = 0 ] ||
    { echo "circuit $c: no normal end in the terminal"; return 1; }
}

# The program ends before its terminal goes: a terminal closed under a
# sanitizer build at exit leaves the leak check stuck.
end_program() {
  [ -s "$work/status" ] && return 0
  kill -TERM "$(cat "$work/tpd.pid")" 2>/dev/null
  (cd "$work" && ended)
}

for c in 0 1 2 3 4 5 6 7 8; do
  check "circuit $c: the terminal shows what the stream shows" variant "$c"
  end_program
  tmux_stop
done
finish
