#!/usr/bin/env bash
# The built program in a real terminal: tmux types, capture-pane reads.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
if ! command -v tmux >/dev/null; then echo "tmux is missing"; exit 1; fi
work=$(mktemp -d)
sock="tpd-e2e-$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

screen() { tmux -L "$sock" capture-pane -p -t t; }
wait_for() {  # wait_for TEXT: up to 10 s until the screen shows it
  for _ in $(seq 100); do screen | grep -qF -- "$1" && return 0; sleep 0.1; done
  echo "--- screen while waiting for: $1"; screen; return 1
}
keys() { tmux -L "$sock" send-keys -t t "$@"; }

start() {
  rm -f status stty_before stty_after
  tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 24 \
    "stty -g >stty_before; TERM=xterm-256color '$tpd'; echo \$? >status; stty -g >stty_after; sleep 60"
}
ended() { for _ in $(seq 100); do [ -s status ] && return 0; sleep 0.1; done; return 1; }

start
check "title" wait_for " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д"
keys x
check "circuit list" wait_for "Перечень возможностей программы:"
check "mark at row 22, column 36" test "$(screen | sed -n 22p)" = "                                   ?"
keys 1 0 Enter
check "40-column load offer" wait_for "Y   o r   N"
keys n
check "entry form" wait_for "U1л=В?"
keys 3 8 0 Enter
check "echo of the typed value" wait_for "U1л=В? 380"
keys C-c
check "Ctrl-C ends the program" ended
check "exit status 130" test "$(cat status)" = 130
check "terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
tmux -L "$sock" kill-server 2>/dev/null

for sig in TERM HUP; do
  start
  check "title before SIG$sig" wait_for "ПРОГРАММА"
  pkill -"$sig" -f "^$tpd\$" || pkill -"$sig" -x tpd
  check "SIG$sig ends the program" ended
  expected=$([ "$sig" = TERM ] && echo 143 || echo 129)
  check "SIG$sig exit status $expected" test "$(cat status)" = "$expected"
  check "SIG$sig: terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
  tmux -L "$sock" kill-server 2>/dev/null
done
finish
