#!/usr/bin/env bash
# Key bytes in a real terminal are decoded as in a script: the same bytes,
# malformed ones included, type the same line in both modes.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
if ! command -v tmux >/dev/null; then echo "tmux is missing"; exit 1; fi
enter_work_folder keys

# "1Дж", then F5 80 80 (no lead byte: three U+FFFD), E2 82 cut short by "A"
# (one U+FFFD, then A).
bytes="31 d0 94 d0 b6 f5 80 80 e2 82 41"
typed="? 1Дж"$'\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd'"A"

tmux_start
check "title" wait_for "ПРОГРАММА"
keys x
check "circuit list" wait_for "Перечень возможностей программы:"
keys -H $bytes
check "terminal: one U+FFFD per malformed part" wait_for "$typed"
keys Enter
check "terminal: the line is refused" wait_for "Redo from start"
tmux_stop

hex=$(for b in $bytes; do printf '\\x%s' "$b"; done)
printf "x$hex\n" | timeout 10 "$tpd" >out.txt 2>/dev/null
check "stream: the same line" contains out.txt "$typed"
finish
