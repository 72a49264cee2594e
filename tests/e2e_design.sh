#!/usr/bin/env bash
# tpd --design FILE: the design file of the last finished variant, written
# at each "ВАРИАНТ РАСЧЕТА ОКОНЧЕН"; the dialogue is byte for byte the same;
# a failed write is one line and the dialogue goes on.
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
check "a failed write does not end the run" test $? -eq 0
check "a failed write is one line on the screen" \
  contains failed.txt $'        ВАРИАНТ РАСЧЕТА ОКОНЧЕН\nне удалось записать missing/out.json: No such file or directory\nЖелаете повторить расчет (1),нет(2)'
check "the dialogue goes on to the print question" contains failed.txt "РЕЗУЛЬТАТЫ РАСПЕЧАТАТЬ (1), НЕТ (2)"
finish
