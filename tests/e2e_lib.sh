# Shared helpers of the end-to-end tests.
set -u
fails=0
passes=0
check() {  # check DESCRIPTION COMMAND...: fails as the command does
  local what=$1; shift
  if "$@"; then echo "ok   $what"; passes=$((passes + 1)); else echo "FAIL $what"; fails=$((fails + 1)); return 1; fi
}
# contains FILE TEXT: the file holds the text as one piece, line ends and
# all (grep -F would take each line of the text as a pattern of its own).
contains() {
  local whole
  whole=$(cat -- "$1" && echo .) || return 1
  [[ ${whole%.} == *"$2"* ]]
}
finish() {
  echo "$passes passed, $fails failed"
  [ "$fails" -eq 0 ]
  exit
}

# A real terminal: tmux types, capture-pane reads. The caller sets $tpd,
# $work (the current folder) and $sock (the tmux server's socket name).
tmux_screen() { tmux -L "$sock" capture-pane -p -t t; }
# eventually COMMAND...: up to 10 s until the command succeeds (what a
# terminal shows after a resize or a late answer comes when it comes).
eventually() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
screen_shows() { tmux_screen | grep -qF -- "$1"; }
wait_for() {  # wait_for TEXT: up to 10 s until the screen shows it
  eventually screen_shows "$1" && return 0
  echo "--- screen while waiting for: $1"; tmux_screen; return 1
}
keys() { tmux -L "$sock" send-keys -t t "$@"; }
type_line() { keys -l "$1" && keys Enter; }
# tmux_start [NAME=VALUE...]: tpd in an 80x24 window with those variables
# set (TERM is xterm-256color unless one of them sets it). Its pid goes to
# tpd.pid, its exit status to status, the terminal settings before it
# started and after it ended to stty_before, stty_after. With $stderr_log set,
# tpd's standard error goes to that file.
tmux_start() {
  rm -f status status.new stty_before stty_after tpd.pid
  # bash, not sh: after a Ctrl-C that tpd handles, bash carries on.
  # With $tee_log set, tpd's output goes through a pipe to tee, which writes
  # it to that file and to the terminal (and outlives a Ctrl-C).
  local pipe_to=""
  [ -n "${tee_log:-}" ] && pipe_to="| tee -i $tee_log"
  local err_to=""
  [ -n "${stderr_log:-}" ] && err_to="2>$stderr_log"
  cat >run-tpd.sh <<RUN
tpd=\$1; shift
stty -g >stty_before
env TERM=xterm-256color "\$@" sh -c 'echo \$\$ >tpd.pid; exec "\$0"' "\$tpd" $err_to $pipe_to
ended_with=\${PIPESTATUS[0]}
# The settings first: a status on file means both are there to read.
stty -g >stty_after
echo \$ended_with >status.new && mv status.new status
sleep 60
RUN
  local args="" a
  for a in "$tpd" "$@"; do args="$args '$a'"; done
  tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 24 -c "$work" "bash run-tpd.sh$args"
  eventually test -s tpd.pid && return 0
  echo "tpd did not start"; return 1
}
ended() { eventually test -s status; }
# still_running: what a program that should have ended is doing: the
# screen, its signal masks and where it waits, and its session's processes
# with the terminal's foreground group.
still_running() {
  local pid
  echo "--- the program has not ended; the screen:"; tmux_screen
  pid=$(cat tpd.pid 2>/dev/null) || return 0
  grep -E '^(State|SigPnd|ShdPnd|SigBlk|SigIgn|SigCgt):' "/proc/$pid/status" 2>/dev/null
  echo "wchan: $(cat "/proc/$pid/wchan" 2>/dev/null)"
  ps -o pid,pgid,tpgid,stat,wchan:24,args -s "$(ps -o sid= -p "$pid" | tr -d ' ')" 2>/dev/null
}
# tmux_stop: the server gone and its socket removed. kill-server returns
# before the server has exited, and tmux leaves the socket file behind: a
# new session started at once on the same name may reach the dying server
# ("server exited unexpectedly"). So wait for its process, then remove the
# socket.
tmux_stop() {
  local pid="" path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock" found  # where a server already gone left it
  found=$(tmux -L "$sock" display -p -t t '#{pid} #{socket_path}' 2>/dev/null) && read -r pid path <<<"$found"
  tmux -L "$sock" kill-server 2>/dev/null
  [ -z "$pid" ] || eventually server_gone "$pid"
  rm -f -- "$path"
}
# Gone, or a zombie: the server is a daemon, and who reaps it is not ours.
server_gone() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }  # the state follows the name, which may hold blanks
  [[ $stat == Z* ]]
}

# work_folder: a fresh folder $work, removed when the script exits.
# enter_work_folder [NAME]: the same, made the current folder; with a NAME,
# $sock is the script's own tmux server (tpd-NAME-PID), stopped first.
work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}
enter_work_folder() {
  work=$(mktemp -d)
  if [ -n "${1:-}" ]; then
    sock="tpd-$1-$$"
    trap 'tmux_stop; rm -rf "$work"' EXIT
  else
    trap 'rm -rf "$work"' EXIT
  fi
  cd "$work" || exit 1
}

# The free space under a file listing belongs to the machine, not to the
# dialogue: the comparisons of whole transcripts and screens see it as "N".
free_space_as_n() { sed -E 's/^[0-9]+ Bytes free$/N Bytes free/'; }
# After Ctrl-C in tmux: the program ended with status 130 and left the
# terminal settings as they were.
check_interrupted() {  # check_interrupted LABEL
  check "$1Ctrl-C ends the program" ended || still_running
  check "$1exit status 130" test "$(cat status)" = 130
  check "$1terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
}
