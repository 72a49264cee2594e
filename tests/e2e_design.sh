#!/usr/bin/env bash
# tpd --design FILE: the design file of the last finished variant, written
# at each "ВАРИАНТ РАСЧЕТА ОКОНЧЕН" with the day it was finished; the dialogue is
# byte for byte the same; a failed write is one line and the dialogue goes on;
# a variant with non-finite values still makes its document.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
enter_work_folder

keys5="$here/../testdata/variant-c5.keys"
keys3="$here/../testdata/variant-c3.keys"
field() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["format"]=="tpd-design" and d["version"]==1; print(d["fields"][sys.argv[2]])' "$@"; }

timeout 20 "$tpd" <"$keys5" >plain.txt 2>&1
timeout 20 "$tpd" --design out.json <"$keys5" >with.txt 2>&1
check "a variant with --design ends with status 0" test $? -eq 0
check "the dialogue is byte for byte the same" cmp -s plain.txt with.txt
check "the design file holds the variant" test "$(field out.json C)" = 5.0
check "the fields keep the dialogue's names" test "$(field out.json Lsum)" != ""

# Two variants: the repeat answer 1, then circuit 3; the file is replaced.
{ head -c -4 "$keys5"; printf '1\n'; cat "$keys3"; } >two.keys
timeout 20 "$tpd" --design out.json <two.keys >two.txt 2>&1
check "two variants end with status 0" test $? -eq 0
check "the second variant replaces the file" test "$(field out.json C)" = 3.0
check "no temporary file is left beside it" test "$(ls -A | grep -c '^\.out\.json')" -eq 0

timeout 20 "$tpd" --design missing/out.json <"$keys5" >failed.txt 2>&1
check "a failed write does not end the run, but the status says it (1)" test $? -eq 1
check "a failed write is one line on the screen" \
  contains failed.txt $'        ВАРИАНТ РАСЧЕТА ОКОНЧЕН\nне удалось записать missing/out.json: No such file or directory\nЖелаете повторить расчет (1),нет(2)'
check "the dialogue goes on to the print question" contains failed.txt "РЕЗУЛЬТАТЫ РАСПЕЧАТАТЬ (1), НЕТ (2)"

TPD_DATE=2024-05-31 timeout 20 "$tpd" --design dated.json <"$keys5" >/dev/null 2>&1
check "the design file has the day it was finished (TPD_DATE)" contains dated.json $'\t"date": "2024-05-31",'

# Variants whose report holds non-finite values: Iс.мин = 0 (value 16)
# gives Lкр = inf, fс = 0 (value 2) NaN and inf. Their design files hold
# them as text, the document of each is made (straight from the file, and
# by tpd --document at the print question), and only the simulation check
# refuses them. Line 1 of the keys holds the circuit, line 2 value 1.
report="$(dirname "$tpd")/tpd-report"
mkdir -p bin
printf '#!/bin/sh\ncat >/dev/null\n' >bin/lp
chmod +x bin/lp
for case in "17 Lkr inf" "3 Lpr nan"; do
  read -r line name value <<<"$case"
  awk -v n="$line" 'NR==n{print "0";next}{print}' "$keys5" >zero.keys
  { head -c -2 zero.keys; printf '1\n'; } >zero-print.keys
  rm -f zero.json zero.pdf doc.pdf
  timeout 20 "$tpd" --design zero.json <zero.keys >/dev/null 2>&1
  check "line $line = 0: the variant ends with status 0" test $? -eq 0
  check "line $line = 0: $name is written \"$value\"" contains zero.json "\"$name\": \"$value\","
  "$report" zero.json zero.pdf 2>err.txt
  check "line $line = 0: tpd-report makes the document" test "$(head -c 5 zero.pdf)" = "%PDF-"
  check "line $line = 0: tpd-report says nothing" test ! -s err.txt
  "$report" --verify zero.json checked.pdf 2>err.txt
  check "line $line = 0: tpd-report --verify refuses it in one line" test "$(wc -l <err.txt)" -eq 1
  PATH="$work/bin:$PATH" timeout 60 "$tpd" --document doc.pdf <zero-print.keys >doc.txt 2>&1
  check "line $line = 0: tpd --document makes the document" test "$(head -c 5 doc.pdf)" = "%PDF-"
  check "line $line = 0: tpd --document says so" contains doc.txt "Документ записан в файл doc.pdf"
  PATH="$work/bin:$PATH" timeout 60 "$tpd" --verify --document checked.pdf <zero-print.keys >checked.txt 2>&1
  check "line $line = 0: tpd --verify --document says why in the dialogue's words" \
    contains checked.txt "Документ не удалось записать в файл checked.pdf (проверка моделированием невозможна: поле"
done

# Hostile design files: a version nested 10^5 deep (200 KB), 85 000 names
# that are no fields. Both readers refuse each at once: status 2, one line.
python3 -c 'print("{\"format\": \"tpd-design\", \"version\": " + "[" * 100000 + "]" * 100000 + "}")' >deep.json
python3 -c 'print("{\"format\": \"tpd-design\", \"version\": 1, \"fields\": {" + ",".join("\"k%d\":1" % i for i in range(85000)) + "}}")' >names.json
for program in "tpd-verify" "tpd-report out.pdf"; do
  for file in deep.json names.json; do
    read -r name output <<<"$program"
    timeout 10 "$(dirname "$tpd")/$name" "$file" $output >/dev/null 2>err.txt
    status=$?
    check "$name $file: status 2" test $status -eq 2
    check "$name $file: one short line" test "$(wc -l <err.txt)" -eq 1 -a "$(wc -c <err.txt)" -lt 300
  done
done
finish
