#!/usr/bin/env bash
# Signals to the program in a real terminal (tmux), at three points: in the
# middle of a question, while a schematic waits for its key, and while an
# external program runs. Ctrl-C and Ctrl-\ are typed; SIGTERM and SIGHUP are
# sent to tpd.
# Each time the program ends with 128 + the signal, and the terminal
# settings are the ones it started with.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
if ! command -v tmux >/dev/null; then echo "tmux is missing"; exit 1; fi
enter_work_folder faults

# The element database: says it started, then takes a while.
cat >tool.sh <<'EOF'
#!/bin/sh
printf "%s\n" "$*" >tool.args
sleep 3
EOF
chmod +x tool.sh

schematic="Трехфaзнaя  мостовaя  схемa"
entry="линейное напряжение сети,В, U1л="  # then the unit and the mark
volt="В"
values="380 50 10 5.5 30 1000 220 2 1 .5 6 .01 3 .1 10 20 50"

pane_settings() { stty -g <"$(tmux -L "$sock" display -p -t t '#{pane_tty}')"; }
# The program has the terminal to itself: its settings are not the shell's.
in_program_mode() { [ "$(pane_settings)" != "$(cat stty_before)" ]; }

to_schematic() {
  wait_for " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д" && keys x &&
    wait_for "Перечень возможностей программы:" && type_line 5 && wait_for "$schematic"
}
to_question() {
  to_schematic && keys x && wait_for "Y   o r   N" && keys n && wait_for "$entry$volt?" &&
    keys 3 8 && wait_for "$entry$volt? 38"
}
# C = 5 up to the transformer choice; there 1 (the database), then 2 (no
# printer set-up) starts the database through COMSPEC.
to_tool() {
  to_schematic && keys x && wait_for "Y   o r   N" && keys n && wait_for "$entry$volt?" || return 1
  local v
  for v in $values; do type_line "$v"; done
  keys n && keys n || return 1
  for v in 2 0.2 1.5 1 2 5 1 2; do type_line "$v"; done
  eventually test -s tool.args && return 0
  echo "the database program did not start"; tmux_screen; return 1
}

send() {  # send SIGNAL: Ctrl-C and Ctrl-\ typed, the others sent to tpd
  case $1 in
    INT) keys C-c ;;
    QUIT) keys 'C-\' ;;
    *) kill -"$1" "$(cat tpd.pid)" ;;
  esac
}

for point in question schematic tool; do
  for sig in INT QUIT TERM HUP; do
    rm -f tool.args
    tmux_start COMSPEC="$work/tool.sh" || { check "tpd starts" false; continue; }
    check "$point, SIG$sig: reached" "to_$point"
    if [ "$point" = tool ]; then
      check "$point, SIG$sig: the database command" test "$(cat tool.args)" = '/C C:\PLEKA\exe\velQ5.exe'
    else
      check "$point, SIG$sig: terminal in program mode" in_program_mode
    fi
    send "$sig"
    check "$point, SIG$sig: the program ends" ended
    expected=$((128 + $(kill -l "$sig")))
    check "$point, SIG$sig: exit status $expected" test "$(cat status 2>/dev/null)" = "$expected"
    check "$point, SIG$sig: terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after 2>/dev/null)"
    tmux_stop
  done
done
# Ctrl-Z while the database runs, then fg, from a shell with job control:
# the database has the terminal as it left it, its line is read when typed
# with Enter, and tpd's screen is not drawn over it; after it ends the
# dialogue goes on.
cat >reader.sh <<'EOF'
#!/bin/sh
echo $$ >reader.pid
printf "%s\n" "$*" >tool.args
read -r line
printf "%s\n" "$line" >tool.line
EOF
chmod +x reader.sh
cat >stop-tool.sh <<RUN
set -m
COMSPEC="$work/reader.sh" "$tpd" 2>/dev/null
while [ ! -e go ]; do sleep 0.05; done
fg >/dev/null
echo \$? >status
sleep 60
RUN
rm -f tool.args tool.line reader.pid go status
tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 24 -c "$work" "bash stop-tool.sh"
check "stopped database: reached" to_tool
keys C-z
check "stopped database: it is stopped" eventually sh -c 'ps -o stat= -p "$(cat reader.pid)" | grep -q T'
touch go
check "stopped database: continued" eventually sh -c 'ps -o stat= -p "$(cat reader.pid)" | grep -qv T'
sleep 0.5  # time for a screen to be drawn over it
check "stopped database: tpd's screen not drawn over it" sh -c "! tmux -L '$sock' capture-pane -p -t t | grep -qF 'Для настройки принтера'"
type_line hello
check "stopped database: its line read as typed" eventually contains tool.line $'hello\n'
check "stopped database: then the dialogue goes on" wait_for "ПАСПОРТНЫЕ  ДАННЫЕ  ТРАНСФОРМАТОРА:"
keys C-c
check "stopped database: Ctrl-C ends the program" ended
check "stopped database: exit status 130" test "$(cat status)" = 130
tmux_stop
finish
