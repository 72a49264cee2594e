#!/usr/bin/env bash
# The built program in a real terminal: tmux types, capture-pane reads.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
if ! command -v tmux >/dev/null; then echo "tmux is missing"; exit 1; fi
work=$(mktemp -d)
sock="tpd-e2e-$$"
trap 'tmux_stop; rm -rf "$work"' EXIT
cd "$work"
entry="линейное напряжение сети,В, U1л="  # then the unit and the mark
volt="В"

tmux_start
check "title" wait_for " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д"
keys x
check "circuit list" wait_for "Перечень возможностей программы:"
check "mark at row 22, column 36" test "$(tmux_screen | sed -n 22p)" = "                                   ?"
keys 1 0 Enter
check "40-column load offer" wait_for "Y   o r   N"
keys n
check "entry form" wait_for "$entry$volt?"
keys 3 8 0 Enter
check "echo of the typed value" wait_for "$entry$volt? 380"
keys C-c
check_interrupted ""
tmux_stop

for sig in TERM HUP; do
  tmux_start
  check "title before SIG$sig" wait_for "ПРОГРАММА"
  kill -"$sig" "$(cat tpd.pid)"
  check "SIG$sig ends the program" ended
  expected=$([ "$sig" = TERM ] && echo 143 || echo 129)
  check "SIG$sig exit status $expected" test "$(cat status)" = "$expected"
  check "SIG$sig: terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
  tmux_stop
done
finish
