#!/usr/bin/env bash
# The program as a citizen of the terminal (tmux): a resized window, a locale
# that cannot show Cyrillic, a Cyrillic 8-bit locale, a terminal type that
# terminfo does not know, one that cannot place the cursor, and the bytes an
# echoed key costs on the wire (tmux pipe-pane sees every byte the program
# writes).
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
if ! command -v tmux >/dev/null; then echo "tmux is missing"; exit 1; fi
enter_work_folder terminal
title=" ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д"
list="Перечень возможностей программы:"
schematic="Трехфaзнaя  мостовaя  схемa"
too_small="The window must be at least 80x24"

wire=$work/wire
pipe_on() { : >"$wire"; tmux -L "$sock" pipe-pane -o -t t "cat >>'$wire'"; sleep 0.3; }
wire_size() { stat -c %s "$wire"; }
# wire_quiet: the wire's copy has stopped growing (no change over 0.3 s,
# up to 10 s), so that what one key sent is counted whole and apart from
# the next.
wire_quiet() {
  local before
  before=$(wire_size)
  sleep 0.3
  [ "$(wire_size)" = "$before" ]
}
wire_holds() { tail -c +$((${2:-0} + 1)) "$wire" | grep -qaF -- "$1"; }  # BYTES [FROM]: past FROM bytes
wire_has() { eventually wire_holds "$@"; }  # up to 10 s
resize() { tmux -L "$sock" resize-window -t t -x "$1" -y "$2"; sleep 0.5; }
# The screen as it was: the first 24 rows of the window.
same_screen() { test "$(tmux_screen | head -24)" = "$(cat "$1")"; }
only_the_line() {  # WIDTH: the window holds the one centred line and nothing else
  local screen line
  screen=$(tmux_screen)
  line=$(printf '%*s%s' $((($1 - ${#too_small}) / 2)) '' "$too_small")
  test "$(grep -c . <<<"$screen")" = 1 && test "$(sed 's/ *$//' <<<"$screen" | grep .)" = "$line"
}

# --- A resized window -------------------------------------------------------
tmux_start
check "resize: title" wait_for "$title"
keys x
check "resize: circuit list" wait_for "$list"
keys 1
check "resize: the first digit" wait_for "? 1"
tmux_screen >before
resize 60 20
check "smaller than 80x24: one centred line" eventually only_the_line 60
keys 0  # typed while too small: waits in the terminal
sleep 0.3
resize 79 24
check "79 columns are too few" eventually only_the_line 79
resize 80 24
check "big enough again: the screen comes back" wait_for "? 10"
sed -i '22s/? 1$/? 10/' before
check "big enough again: exactly as it was, with the key typed meanwhile" eventually same_screen before
resize 100 30
check "larger: the screen at the top left, unmoved" eventually same_screen before
check "larger: nothing below it" test -z "$(tmux_screen | sed -n '25,$p' | tr -d ' ')"
resize 80 24
keys BSpace BSpace 5 Enter
check "resize: the schematic" wait_for "$schematic"
tmux_screen >picture
resize 70 22
check "at the schematic: the one line" eventually only_the_line 70
resize 80 24
check "at the schematic: the picture comes back" wait_for "$schematic"
check "at the schematic: exactly as it was" eventually same_screen picture
keys x
check "the schematic's key still answers it" wait_for "Y   o r   N"
keys C-c
check "resize: Ctrl-C ends the program" ended
check "resize: exit status 130" test "$(cat status)" = 130
tmux_stop

# A key that comes with the shrink, before the program has looked at the
# size again: the program notices the shrink while it draws that key's echo,
# and every key after it must still wait in the terminal. (Ctrl-D shows
# it: taken while the window is too small, it would end the program unseen.)
tmux_start
check "shrink with a key: title" wait_for "$title"
keys x
check "shrink with a key: circuit list" wait_for "$list"
tmux -L "$sock" resize-window -t t -x 60 -y 20 \; send-keys -t t 1
check "shrink with a key: one centred line" eventually only_the_line 60
keys 2 C-d
sleep 1
check "shrink with a key: the later keys wait while too small" test ! -e status
resize 80 24
check "big enough again: the keys are taken" ended
check "big enough again: Ctrl-D ended the input" test "$(cat status)" = 3
tmux_stop

# A window shrunk and grown back between two looks at its size (a quick
# drag, a tiling manager) ends at the size drawn for, but the terminal has
# cut or scrolled what it showed meanwhile: the screen is drawn again in
# whole all the same.
tmux_start
check "shrunk and grown back: title" wait_for "$title"
keys x
check "shrunk and grown back: circuit list" wait_for "$list"
sleep 0.3
tmux_screen >before
tmux -L "$sock" resize-window -t t -x 50 -y 15 \; resize-window -t t -x 80 -y 24
check "shrunk and grown back: the screen exactly as it was" eventually same_screen before
keys C-c
check_interrupted "shrunk and grown back: "
tmux_stop

# The size is the window's own: LINES and COLUMNS exported by a shell or a
# script (stale, or set for another program) do not decide it.
tmux_start LINES=20 COLUMNS=70
check "LINES=20 COLUMNS=70 in an 80x24 window: the title" wait_for "$title"
keys x
check "LINES=20 COLUMNS=70: the whole circuit list" wait_for "Введите  номер  выбранной  схемы"
keys C-c
check "LINES=20 COLUMNS=70: Ctrl-C ends the program" ended
tmux_stop

# --- The bytes of an echoed key -------------------------------------------------
tmux_start
check "echo: title" wait_for "$title"
keys x
check "echo: circuit list" wait_for "$list"
pipe_on
eventually wire_quiet
for digit in 1 2 3; do
  start=$(wire_size)
  keys "$digit"
  check "echo: $digit shown" wait_for "? $(seq -s '' 1 "$digit")"
  eventually wire_quiet
  sent=$(($(wire_size) - start))
  check "echo of $digit: $sent bytes on the wire (at most 2)" test "$sent" -le 2
done
keys C-c
ended
tmux_stop

# --- LANG=C: an ASCII locale on a UTF-8 terminal ----------------------------------
tmux_start LANG=C LC_ALL=C
check "LANG=C: the title in Cyrillic" wait_for "$title"
pipe_on
keys x
check "LANG=C: the circuit list" wait_for "$list"
check "LANG=C: UTF-8 on the wire" grep -qaF -- "Введите  номер" "$wire"
keys C-c
ended
tmux_stop

# --- A Cyrillic 8-bit locale --------------------------------------------------------
mkdir -p "$work/locales"
if localedef -i ru_RU -f KOI8-R "$work/locales/ru_RU.KOI8-R" >/dev/null 2>&1 ||
   [ -d "$work/locales/ru_RU.KOI8-R" ]; then
  koi8() { printf '%s' "$1" | iconv -f UTF-8 -t KOI8-R; }
  tmux_start LOCPATH="$work/locales" LANG=ru_RU.KOI8-R LC_ALL=
  # tmux shows the pane as UTF-8, so the wire is read instead of the screen.
  pipe_on
  keys x
  check "KOI8-R: the circuit list in KOI8-R" wire_has "$(koi8 "Введите  номер")"
  check "KOI8-R: no UTF-8 Cyrillic" sh -c "! grep -qaF -- 'Введите' '$wire'"
  keys 5 Enter
  check "KOI8-R: the schematic" wire_has "$(koi8 "мостов")"
  keys x  # the schematic's key
  check "KOI8-R: the load offer" wire_has "o r"
  keys y  # the load offer: a file name is asked
  check "KOI8-R: the file name is asked" wire_has "$(koi8 "файла")"
  start=$(wire_size)
  keys -H "$(koi8 "Ж" | od -An -tx1 | tr -d ' ')"  # the key as a KOI8-R terminal sends it
  check "KOI8-R: a typed Cyrillic letter is echoed in KOI8-R" wire_has "$(koi8 Ж)" "$start"
  keys C-c
  check "KOI8-R: Ctrl-C ends the program" ended
  tmux_stop
else
  check "localedef makes ru_RU.KOI8-R" false
fi

# --- A terminal type terminfo does not know ------------------------------------------
unknown=xterm-kitty
infocmp "$unknown" >/dev/null 2>&1 && unknown=xterm-no-such-entry
stderr_log="$work/stderr"
tmux_start TERM="$unknown"
check "TERM=$unknown: the program runs" wait_for "$title"
keys x
check "TERM=$unknown: the circuit list" wait_for "$list"
keys C-c
check "TERM=$unknown: ends as asked" ended
check "TERM=$unknown: exit status 130" test "$(cat status)" = 130
check "TERM=$unknown: says which entry was used" \
  contains "$stderr_log" "tpd: the terminal type '$unknown' is not known here; the entry 'xterm-256color' was used"
check "TERM=$unknown: terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
tmux_stop
tmux_start TERM=no-such-terminal
check "TERM=no-such-terminal: runs with ansi" wait_for "$title"
keys C-c
ended
check "TERM=no-such-terminal: says so" contains "$stderr_log" "the entry 'ansi' was used"
tmux_stop

# --- A terminal that cannot place the cursor ------------------------------------------
tmux_start TERM=dumb
check "TERM=dumb: the transcript on the terminal" wait_for "$title"
keys x
check "TERM=dumb: one key answers the title" wait_for "$list"
check "TERM=dumb: the question" wait_for "Введите  номер  выбранной  схемы"
keys C-c
check "TERM=dumb: ends as asked" ended
check "TERM=dumb: exit status 130" test "$(cat status)" = 130
check "TERM=dumb: no entry named" sh -c "! grep -q 'entry' '$stderr_log'"
check "TERM=dumb: terminal settings restored" test "$(cat stty_before)" = "$(cat stty_after)"
tmux_stop
unset stderr_log
finish
