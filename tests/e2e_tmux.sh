#!/usr/bin/env bash
# The built program in a real terminal: tmux types, capture-pane reads.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
if ! command -v tmux >/dev/null; then echo "tmux is missing"; exit 1; fi
enter_work_folder e2e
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

# Keys the program does not know are one ignored key each, never characters:
# Alt+Y at the schematic only dismisses it (the load offer waits for its own
# answer); Home, End and a cursor key in the entry field type nothing, with
# TERM=xterm, whose key table does not list tmux's Home and End.
schematic="Трехфaзнaя  мостовaя  схемa"
tmux_start TERM=xterm
check "unknown keys: title" wait_for " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д"
keys x
check "unknown keys: circuit list" wait_for "Перечень возможностей программы:"
type_line 5
check "unknown keys: schematic" wait_for "$schematic"
keys M-y
check "Alt+Y: the load offer comes" wait_for "Y   o r   N"
sleep 0.5
check "Alt+Y: the load offer is not answered by it" sh -c "! tmux -L '$sock' capture-pane -p -t t | grep -qF -- '$entry'"
keys n
check "unknown keys: entry form" wait_for "$entry$volt?"
keys Home End Up F5 M-3 3 8 0
check "Home, End, Up, F5, Alt+3 type nothing" wait_for "$entry$volt? 380"
check "no stray characters on the entry line" test "$(tmux_screen | grep -F -- "$entry" | sed 's/ *$//')" = "$entry$volt? 380"
# Each typed character takes one cell: a wide one (full-width digits) or one
# of no width (a combining accent) shown as it is would take two or none,
# and the echo after it, and what Backspace erases, would be in the wrong
# place; such a character is shown as the replacement character, as in the page.
keys -l "１２"$'\u0301'"4"
check "wide and combining characters: one cell each" wait_for "$entry$volt? 380���4"
keys BSpace BSpace
check "Backspace erases the cell it should" test "$(tmux_screen | grep -F -- "$entry" | sed 's/ *$//')" = "$entry$volt? 380��"
keys C-d
check "unknown keys: Ctrl-D ends the program" ended
check "unknown keys: exit status 3" test "$(cat status)" = 3
tmux_stop

# tpd | tee: keys from the terminal, the transcript to a pipe. The keys are
# read raw, one at a time (a one-key answer needs no Enter), the transcript
# reaches the pipe, and the terminal settings come back at the end.
tee_log="$work/tee.log"
tmux_start
unset tee_log
check "tee: title" wait_for " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д"
pane_tty=$(tmux -L "$sock" display -p -t t '#{pane_tty}')
check "tee: terminal in raw mode" sh -c '! stty -a <"$1" | grep -qE "(^| )icanon( |$)"' _ "$pane_tty"
keys x
check "tee: the title key alone, no Enter" wait_for "Перечень возможностей программы:"
type_line 10
check "tee: the load offer" wait_for "Y or N"
keys n
check "tee: the entry form after the one key N" wait_for "$entry$volt?"
keys C-c
check "tee: Ctrl-C ends the program" ended
check "tee: exit status 130" test "$(cat status)" = 130
check "tee: terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
check "tee: the transcript in the log" contains "$work/tee.log" "Перечень возможностей программы:"
tmux_stop
# tpd | tee stopped with Ctrl-Z and taken up again with fg, from a shell with
# job control: while stopped the terminal is the shell's, as it was before;
# after fg it is raw again even though the shell set its own mode meanwhile
# (as an interactive shell does), so one key still answers without Enter.
# (The shell puts its own settings back after the job: the program's are
# read inside the job.)
cat >stop-tpd.sh <<RUN
set -m
stty -g >stty_before
{ "$tpd" 2>/dev/null; echo \$? >status.new; stty -g >stty_after; } | tee -i stop.log >/dev/null
stty -g >stty_stopped
stty sane
fg >/dev/null
mv status.new status
sleep 60
RUN
rm -f status stty_before stty_stopped stty_after
tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 24 -c "$work" "bash stop-tpd.sh"
check "stopped: title" eventually contains stop.log " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д"
keys x
check "stopped: the circuit list" eventually contains stop.log "Перечень возможностей программы:"
keys C-z
check "stopped: the shell has the terminal as it was" eventually test -s stty_stopped
check "stopped: its settings are the ones before" test "$(cat stty_before)" = "$(cat stty_stopped)"
type_line 10
keys x
check "continued: the key typed after fg" eventually contains stop.log "Y or N"
keys n
check "continued: the one key N answers, no Enter" eventually contains stop.log "$entry$volt?"
keys C-c
check "continued: Ctrl-C ends the program" ended
check "continued: exit status 130" test "$(cat status)" = 130
check "continued: terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
tmux_stop
finish
