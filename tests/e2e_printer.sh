#!/usr/bin/env bash
# The report of a complete variant (C = 5, then 2 and 1 at the end) when the
# printer does not take it: no lp at all, an lp that fails at once, an lp
# that hangs (killed after 30 s). Each time the report lands in the file the
# screen names, the program ends normally, and the file holds what a working
# lp receives. A current folder that takes no file sends the report to the
# home folder, then to the temporary one; when none takes it the program
# says so and ends with status 1. A signal during the wait for lp ends both.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
enter_work_folder

keys="$here/../testdata/variant-c5.keys"
head -c -2 "$keys" >print.keys  # the last answer, 2 to the print question ...
printf '1\n' >>print.keys       # ... becomes 1
first="ПЕРЕЧЕНЬ СХЕМ РАСЧЕТА СИЛОВЫХ СХЕМ ПО СИСТЕМЕ ТП-Д:"
last="******* ВАРИАНТ РАСЧЕТА ОКОНЧЕН ******"

fake_lp() {  # fake_lp NAME BODY: a folder holding only an lp that runs BODY
  mkdir -p "bin-$1"
  printf '#!/bin/sh\necho $$ >"%s/lp-%s.pid"\n%s\n' "$work" "$1" "$2" >"bin-$1/lp"
  chmod +x "bin-$1/lp"
}
fake_lp works "/bin/cat >'$work/spooled.txt'"
fake_lp fails "exit 1"
fake_lp hangs "exec /bin/sleep 300"
mkdir bin-none

timeout=$(command -v timeout)
run() {  # run FOLDER PATH: the variant in FOLDER with that PATH
  mkdir -p "$1"
  (cd "$1" && PATH=$2 "$timeout" 60 "$tpd" <../print.keys >out.txt 2>err.txt)
}

run working "$work/bin-works"
check "working lp: exit status 0" test $? -eq 0
check "working lp: 89 lines spooled" test "$(wc -l <spooled.txt)" -eq 89
check "working lp: the report's first and last line" \
  test "$(sed -n '1p;$p' spooled.txt)" = "$first"$'\n'"$last"
check "working lp: no file written" test ! -e working/TPD-REPORT.TXT

# saved CASE: the report of that run is in TPD-REPORT.TXT, as spooled.
saved() {
  cmp -s "$1/TPD-REPORT.TXT" spooled.txt && grep -qF "TPD-REPORT.TXT" "$1/out.txt"
}
for case in none fails hangs; do
  start=$(date +%s)
  run "$case" "$work/bin-$case"
  status=$?
  [ "$case" = hangs ] && hang_took=$(($(date +%s) - start))
  check "lp $case: exit status 0" test $status -eq 0
  check "lp $case: the report in the file the screen names" saved "$case"
done
check "lp hangs: given up after 30 s, not before" test "$hang_took" -ge 30 -a "$hang_took" -lt 45
check "lp hangs: the hanging lp was killed" sh -c "! kill -0 $(cat lp-hangs.pid 2>/dev/null || echo 0) 2>/dev/null"

# A second report in the same folder takes the next free name.
run none "$work/bin-none"
check "second report: TPD-REPORT-2.TXT, the first one kept" \
  sh -c 'cmp -s none/TPD-REPORT-2.TXT spooled.txt && cmp -s none/TPD-REPORT.TXT spooled.txt && grep -qF TPD-REPORT-2.TXT none/out.txt'
# The current folder is gone (removed while tpd works in it: no file can be
# made there, even by root). run_gone NAME HOME TMPDIR.
run_gone() {
  mkdir -p "gone-$1"
  (cd "gone-$1" && rmdir "$work/gone-$1" &&
    PATH="$work/bin-none" HOME=$2 TMPDIR=$3 "$timeout" 60 "$tpd" <"$work/print.keys" >"$work/$1.out" 2>"$work/$1.err")
}
mkdir home temp
run_gone home "$work/home" "$work/temp"
check "no current folder: exit status 0" test $? -eq 0
check "no current folder: the report in the home folder, the screen names the path" \
  sh -c "cmp -s home/TPD-REPORT.TXT spooled.txt && grep -qF 'результаты записаны в файл $work/home/TPD-REPORT.TXT' home.out"
run_gone temp "$work/no-home" "$work/temp"
check "no current or home folder: exit status 0" test $? -eq 0
check "no current or home folder: the report in the temporary folder" \
  sh -c "cmp -s temp/TPD-REPORT.TXT spooled.txt && grep -qF '$work/temp/TPD-REPORT.TXT' temp.out"
run_gone lost "$work/no-home" "$work/no-temp"
check "no folder at all: exit status 1" test $? -eq 1
check "no folder at all: the screen says so" contains lost.out "Результаты не удалось ни распечатать, ни записать в файл"

# Ctrl-C (SIGINT) while a hanging lp is waited for: the program ends at once
# with 130 and lp with it; nothing is saved.
mkdir signalled
rm -f lp-hangs.pid
(cd signalled && PATH="$work/bin-hangs" exec "$timeout" 60 "$tpd" <../print.keys >out.txt 2>err.txt) &
runner=$!  # timeout, with tpd its only child
eventually test -s lp-hangs.pid  # read below: 0 when it never came
lp_pid=$(cat lp-hangs.pid 2>/dev/null || echo 0)
start=$(date +%s)
kill -INT "$(pgrep -P "$runner")"
wait "$runner"
status=$?
took=$(($(date +%s) - start))
check "signal during the print wait: exit status 130" test "$status" -eq 130
check "signal during the print wait: ended at once" test "$took" -lt 5
check "signal during the print wait: lp ended" sh -c "! kill -0 $lp_pid 2>/dev/null"
check "signal during the print wait: message on standard error" contains signalled/err.txt "SIGINT"
check "signal during the print wait: nothing saved" test ! -e signalled/TPD-REPORT.TXT
finish
