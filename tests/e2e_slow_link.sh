#!/usr/bin/env bash
# The program behind a slow link: every byte half a second late in each
# direction (tests/slow_link.py between tmux and tpd). The terminal's late
# answers to the start-up queries are neither keys nor typed text: the title
# stays until a key comes, and the circuit field shows what was typed. A key
# typed while the program waits for the answers is kept.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
if ! command -v tmux >/dev/null; then echo "tmux is missing"; exit 1; fi
enter_work_folder slow
real_tpd=$tpd
tpd="$work/slow-tpd.sh"
printf '#!/bin/sh\nexec python3 "%s" "${DELAY:-0.5}" "%s"\n' "$here/slow_link.py" "$real_tpd" >"$tpd"
chmod +x "$tpd"
title=" ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д"
list="Перечень возможностей программы:"

tmux_start
check "title" wait_for "$title"
sleep 3  # the answers have long come back
check "the title waits for its key" sh -c "tmux -L '$sock' capture-pane -p -t t | grep -qF -- '$title'"
keys x
check "circuit list" wait_for "$list"
keys 1 0
wait_for "? 10" >/dev/null
check "the circuit field shows what was typed" test "$(tmux_screen | sed -n 22p | sed 's/ *$//')" = "                                   ? 10"
keys C-c
check "Ctrl-C ends the program" ended
check "exit status 130" test "$(cat status)" = 130
check "terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
tmux_stop

# The title key typed at once, and arriving while the program waits for the
# answers (a tenth of a second late here).
tmux_start DELAY=0.1
keys x
check "a key typed during the questions: circuit list" wait_for "$list"
sleep 1
check "a key typed during the questions: the circuit field empty" \
  test "$(tmux_screen | sed -n 22p | sed 's/ *$//')" = "                                   ?"
keys C-c
ended
check "exit status 130 again" test "$(cat status 2>/dev/null)" = 130
tmux_stop
finish
