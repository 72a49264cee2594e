#!/usr/bin/env bash
# A companion program that cannot do its work says once what failed and why:
# on the dialogue screen in Russian around its own line, on standard error
# in one English line.
#   e2e_companion_messages.sh TPD TESTS_DIR TPD_REPORT
tpd=$(realpath "$1")
here=$(realpath "$2")
report=$(realpath "$3")
. "$here/e2e_lib.sh"
enter_work_folder

keys5="$here/../testdata/variant-c5.keys"
timeout 60 "$tpd" --design d5.json <"$keys5" >/dev/null 2>&1
check "the design file to work on" test -s d5.json
{ head -c -2 "$keys5"; printf '1\n'; } >print.keys
mkdir bin && printf '#!/bin/sh\ncat >/dev/null\n' >bin/lp && chmod +x bin/lp

# Without a temporary folder the simulator cannot start: the line says
# where and why, not that the simulation did not converge.
TMPDIR=/nonexistent timeout 60 "$report" --verify d5.json d5.pdf 2>err.txt
check "tpd-report without a temporary folder: status 1" test $? -eq 1
check "tpd-report without a temporary folder: one line" test "$(wc -l <err.txt)" -eq 1
check "tpd-report without a temporary folder: it names the folder" grep -qF "/nonexistent" err.txt
check "tpd-report without a temporary folder: no convergence is blamed" test -z "$(grep converge err.txt)"

TMPDIR=/nonexistent timeout 60 "$tpd" --verify <"$keys5" >no-tmp.txt 2>&1
check "tpd --verify without a temporary folder: one line naming it, then the repeat question" contains no-tmp.txt \
  $'ОКОНЧЕН\nпроверка моделированием не удалась: нет временной папки: /nonexistent: No such file or directory\nЖелаете повторить'
check "tpd --verify without a temporary folder: no design.json blamed" test -z "$(grep -F design.json no-tmp.txt)"

# tpd --document without the tpd-report beside it: the line names the cause.
mkdir alone && cp "$tpd" alone/tpd
PATH="$work/bin:$PATH" timeout 60 alone/tpd --document doc.pdf <print.keys >alone.txt 2>&1
check "tpd --document without tpd-report: status 1" test $? -eq 1
check "tpd --document without tpd-report: the line names the missing program" contains alone.txt \
  "Документ не удалось записать в файл doc.pdf ($work/alone/tpd-report: No such file or directory)"
finish
