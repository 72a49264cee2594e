#!/usr/bin/env bash
# The built program in stream mode: a scripted session through a pipe.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"
enter_work_folder

values='380\n50\n10\n5.5\n30\n1000\n220\n2\n1\n.5\n6\n.01\n3\n.1\n10\n3\n50\n'

# Up to the save offer, saving MOTOR; the input then ends in the first stage.
printf "x10\nN${values}NYMOTOR\nk" | timeout 10 "$tpd" >out.txt 2>err.txt
status=$?
check "input ended: exit status 3" test "$status" -eq 3
check "message on standard error" test -s err.txt
check "title in the transcript" contains out.txt " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д"
check "circuit number typed after the mark" contains out.txt "                                   ? 10"
check "saved file announced" contains out.txt "ФАЙЛ ЗАПИСАН !"
check "MOTOR.DAT has 17 CR LF lines" test "$(grep -c $'\r$' MOTOR.DAT)" -eq 17
check "MOTOR.DAT begins with 380" test "$(head -c 7 MOTOR.DAT | od -An -c | tr -s ' ')" = "$(printf ' 380 \r\n' | od -An -c | tr -s ' ')"
check "the first stage ran" contains out.txt "Расчет  составляющих  э.д.с Edo ТП(нулевая,мостовая сх.)"

# A second run loads MOTOR (typed in lower case) and reviews it.
printf "x10\nYmotor\nk" | timeout 10 "$tpd" >out2.txt 2>/dev/null
check "load reviews the saved values" contains out2.txt "линейное напряжение сети,В, U1л= ... 380 В"

# A script saved by an editor with a byte order mark: the mark is no key.
# (The free space of the listing may change between the runs.)
plain=$(printf 'x10\nYmotor\nk' | timeout 10 "$tpd" 2>/dev/null | grep -v ' Bytes free$')
marked=$(printf '\xEF\xBB\xBFx10\nYmotor\nk' | timeout 10 "$tpd" 2>/dev/null | grep -v ' Bytes free$')
check "a byte order mark before the script is skipped" test "$plain" = "$marked"

# End of input at the title, the circuit number and the load question.
for keys in "" "x" "x1" "x10\n"; do
  printf "$keys" | timeout 5 "$tpd" >/dev/null 2>&1
  check "end of input after '$keys': exit 3" test $? -eq 3
done
check "no stray file after the cut runs" test "$(ls -A | sort | tr '\n' ' ')" = "MOTOR.DAT err.txt out.txt out2.txt "

# A save name with nothing before ".DAT" is refused and the offer comes again.
mkdir names && (cd names && mkdir sub &&
  printf "x10\nN${values}NY\nkY sub/ \nkN" | timeout 10 "$tpd" >out.txt 2>/dev/null)
check "empty save name: the error screen twice" test "$(grep -c 'Ошибка Ввода/Вывода' names/out.txt)" -eq 2
check "empty save name: nothing written" test -z "$(find names -name '*.DAT')"
check "empty save name: the first stage ran" contains names/out.txt "Расчет  составляющих  э.д.с Edo ТП(нулевая,мостовая сх.)"
rm -rf names

# A .DAT that is a FIFO (here through a link) is refused at once, not waited on.
mkfifo pipe.fifo && ln -s pipe.fifo PIPE.DAT
printf "x10\nYPIPE\nkN" | timeout 10 "$tpd" >fifo.txt 2>/dev/null
check "FIFO: the program went on to the end of its input" test $? -eq 3
check "FIFO: the error screen" contains fifo.txt "Ошибка Ввода/Вывода,(или неправильное имя файла"
rm -f pipe.fifo PIPE.DAT fifo.txt

# A terminating guard: C = 3.5 ends after the reactor drop with exit status 2.
printf "x3.5\nkN${values}NN2\n.2\n1.5\n1\n" | timeout 10 "$tpd" >guard.txt 2>guard.err
check "guard: exit status 2" test $? -eq 2
check "guard: message line" contains guard.txt "ОШИБКА: Попала  нулевая  схема !"
check "guard: message on standard error" contains guard.err "ОШИБКА: Попала  нулевая  схема !"

# Standard output that cannot be written: a full device, a pipe whose reader
# is gone before the first write. Status 1 and one line on standard error;
# a SIGPIPE death (141) or a silent 0 is wrong.
variant="$here/../testdata/variant-c5.keys"
timeout 20 "$tpd" <"$variant" >/dev/full 2>full.err
check "output to /dev/full: exit status 1" test $? -eq 1
check "output to /dev/full: one line on standard error" test "$(wc -l <full.err)" -eq 1
timeout 20 sh -c 'sleep 0.5; exec "$0"' "$tpd" <"$variant" 2>closed.err | true
check "output to a closed pipe: exit status 1" test "${PIPESTATUS[0]}" -eq 1
check "output to a closed pipe: one line on standard error" test "$(wc -l <closed.err)" -eq 1
# Standard input that cannot be read (a folder): it ends as input that ends,
# the one line saying why.
mkdir folder
timeout 10 "$tpd" <folder >/dev/null 2>folder.err
check "input a folder: exit status 3" test $? -eq 3
check "input a folder: the line says why" test "$(cat folder.err)" = "tpd: cannot read standard input: Is a directory"
rm -rf full.err closed.err folder folder.err
finish
