#!/usr/bin/env bash
# The design as a document: tpd-report writes the PDF of a design file (the
# report lines as the printer gets them, in order; the schematic on page 1),
# refuses bad design files with status 2 and unwritable PDFs with status 1;
# tpd-schematic writes SVG and enlarged PNG files and refuses bad arguments.
tpd=$(realpath "$1")
here=$(realpath "$2")
report=$(realpath "$3")
schematic=$(realpath "$4")
verify=$(realpath "$5")
. "$here/e2e_lib.sh"
enter_work_folder
mkdir tmp
export TMPDIR="$work/tmp"  # where tpd hands the design to tpd-report
doc() { python3 "$here/document_check.py" "$@"; }
one_line() { test "$(wc -l <"$1")" -eq 1 && test -s "$1"; }

# A whole variant of circuit 5 with its design file, printed by an lp that
# keeps what it is given: the report exactly as printed.
keys="$here/../testdata/variant-c5.keys"
head -c -2 "$keys" >print.keys
printf '1\n' >>print.keys
mkdir bin
printf '#!/bin/sh\n/bin/cat >"%s/printed.txt"\n' "$work" >bin/lp
chmod +x bin/lp
PATH="$work/bin:$PATH" TPD_DATE=2024-05-31 timeout 60 "$tpd" --design d5.json <print.keys >dialogue.txt 2>&1
check "the variant with its design file ends with status 0" test $? -eq 0
check "the printer got 89 lines" test "$(wc -l <printed.txt)" -eq 89

"$report" d5.json d5.pdf 2>err.txt
check "tpd-report: status 0" test $? -eq 0
check "tpd-report: a PDF" test "$(head -c 5 d5.pdf)" = "%PDF-"
check "tpd-report: nothing on standard error" test ! -s err.txt
check "A4 pages" contains <(pdfinfo d5.pdf) "595.276 x 841.89 pts (A4)"
# At the report's own character pitch (DejaVu Sans Mono 9 pt: 0.602 em)
# the text comes back blank for blank; the plain layout mode guesses
# blanks from gaps, so there runs of blanks count as one.
pdftotext -layout -fixed 5.4186 d5.pdf fixed.txt
check "the 89 lines in order, exactly as printed" doc lines fixed.txt printed.txt
pdftotext -layout d5.pdf layout.txt
check "the 89 lines in order in the plain layout text" doc words layout.txt printed.txt
check "the title block names the circuit as the list does" \
  contains <(tr -s ' ' <layout.txt) "C = 5 мостовая нереверсивная с"
check "the title block has the day the design was finished" contains layout.txt "31.05.24"
# A file without its date (an older one) gives the day it was last written.
grep -v '"date":' d5.json >undated.json
touch -d 2023-02-01T12:00 undated.json
"$report" undated.json undated.pdf
check "without the design's date, the day the file was written" contains <(pdftotext -layout undated.pdf -) "01.02.23"
check "every sheet is numbered in its inscription, the first with the count" doc sheets layout.txt
check "blank cells without the options: no names after the roles" \
  sh -c "grep -E '^Разраб\.\s+[0-9]{2}\.' layout.txt >/dev/null"
check "the PDF's title is the document's name and the circuit, single-spaced" \
  contains <(pdfinfo d5.pdf) "Title:           Расчет силовой схемы ТП-Д. C = 5 мостовая нереверсивная с трансформатором"
check "the PDF's creator is the program with its version" \
  contains <(pdfinfo d5.pdf) "Creator:         tpd-report $("$report" --version | awk '{print $NF}')"
check "no author without --author" sh -c "! pdfinfo d5.pdf | grep -q '^Author:'"
# An empty text (a script's unset variable) is a blank cell, as no option is.
"$report" --author= --checker "" --designation= --organization "" d5.json empty.pdf 2>err.txt
check "empty cell options: status 0, nothing on standard error" sh -c "test $? -eq 0 && test ! -s err.txt"
check "empty cell options: the same blank cells" cmp <(pdftotext -layout empty.pdf -) layout.txt
check "a bookmark per section, and sheet labels" \
  doc pdf-strings d5.pdf "1 Схема силовой цепи" "2 Исходные данные" "3 Результаты расчета" \
  "4 Результаты расчета в форме печати" "Лист "
check "the sheet labels are numbered from 1" grep -aq "/S /D /St 1" d5.pdf
check "captions and tables in order" doc in-order layout.txt "Рисунок 1 — Схема силовой цепи: C = 5" \
  "Таблица 1 — Исходные данные для расчета" "Таблица 2 — Результаты расчета по стадиям"
# A row of each table with its symbol, value and unit; the transformer's
# stage for a circuit with one, the reactor's for one without.
check "table rows with their units" doc in-order layout.txt \
  "линейное напряжение сети U1л 380 В" "номинальный ток двигателя Iн 30 А" \
  "Выбранный трансформатор" "полная мощность трансформатора по паспорту Sтп 10 кВА" \
  "Сглаживающий дроссель" "индуктивность сглаживающего дросселя по паспорту Lдр.ст .5 Гн"

# The title block's options: each value in its cell; the author also the
# PDF's author.
"$report" d5.json opts.pdf --designation "КП.140604.001 ПЗ" --organization "Кафедра ЭП" \
  --author "Иванов И. И." --checker "Петров П. П." 2>err.txt
check "the title block's options: status 0" test $? -eq 0
pdftotext -layout opts.pdf opts.txt
check "the developer and the date in the row Разраб." \
  contains <(tr -s ' ' <opts.txt) "Разраб. Иванов И. И. 31.05.24"
check "the checker in the row Пров." contains <(tr -s ' ' <opts.txt) "Пров. Петров П. П."
check "the designation on the first sheet and the others" \
  test "$(grep -c 'КП.140604.001 ПЗ' opts.txt)" -eq "$(pdfinfo opts.pdf | awk '/^Pages:/{print $2}')"
check "the organization" contains opts.txt "Кафедра ЭП"
check "the rows of a text document's block" doc in-order opts.txt "Изм. Лист № докум. Подп. Дата" \
  "Разраб." "Пров." "Н. контр." "Утв."
check "the PDF's author is --author" contains <(pdfinfo opts.pdf) "Author:          Иванов И. И."

# --verify: the simulation check's own text (as tpd-verify prints it) and
# the waveform plots of the three operating points follow the report.
"$report" d5.json v5.pdf --verify 2>err.txt
check "--verify: status 0" test $? -eq 0
check "--verify: nothing on standard error" test ! -s err.txt
"$verify" d5.json >verdict.txt
pdftotext -layout -fixed 5.4186 v5.pdf v5.txt
check "--verify: the report lines still in order" doc lines v5.txt printed.txt
check "--verify: the check's figures and verdict table as tpd-verify prints them" \
  doc lines v5.txt verdict.txt --any-count
pdftotext -layout v5.pdf v5-layout.txt
check "--verify: a current and a voltage figure per operating point, numbered in order" \
  doc in-order v5-layout.txt "Рисунок 1 — Схема" "Рисунок 2 — Ток якоря, точка 1" \
  "Рисунок 3 — Выпрямленное напряжение, точка 1" "Рисунок 4 — Ток якоря, точка 2" \
  "Рисунок 5 — Выпрямленное напряжение, точка 2" "Рисунок 6 — Ток якоря, точка 3" \
  "Рисунок 7 — Выпрямленное напряжение, точка 3"
check "--verify: the model's limits, the verdicts with their criteria" doc in-order v5-layout.txt \
  "5 Проверка расчета моделированием" "Модель не учитывает" "Таблица 3 — Выполнение требований" \
  "Требование Критерий Модель Вывод" "1-я гармоника тока при Wмин, % <= 5" "ток Iн при Wн, А 30±0.3"
check "--verify: each plot has a legend and states its scale" \
  test "$(grep -c 'i(t) — ток якоря' v5-layout.txt)" -eq 3 -a "$(grep -c 'Цена деления' v5-layout.txt)" -eq 6
check "--verify: every sheet numbered" doc sheets v5-layout.txt
check "--verify: the nominal plot's target line is labelled" contains v5.txt "Uн = 220 В"
# The check's own text is not split over two sheets.
for n in $(seq "$(pdfinfo v5.pdf | awk '/^Pages:/{print $2}')"); do
  pdftotext -f "$n" -l "$n" -layout -fixed 5.4186 v5.pdf sheet.txt
  grep -q "ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ" sheet.txt && break
done
check "--verify: the check's text whole on one sheet" doc lines sheet.txt verdict.txt --any-count

# The sheets as SVG: one A4 document a sheet, drawn without cairo from the
# same layout: the same words as the PDF's sheet, each line where the PDF
# has it; with the check's plots and with the inscription's cells too.
mkdir sheets sheets-v
"$report" d5.json s5.pdf --svg sheets --author "Иванов И. И." 2>err.txt
check "--svg: status 0, nothing on standard error" test $? -eq 0 -a ! -s err.txt
check "--svg: the sheets are the PDF's, word for word and in place" doc svg-sheets s5.pdf sheets
"$report" d5.json sv5.pdf --verify --svg sheets-v 2>err.txt
check "--svg --verify: status 0" test $? -eq 0
check "--svg --verify: the sheets with the plots are the PDF's" doc svg-sheets sv5.pdf sheets-v
"$report" d5.json s5.pdf --svg no-such-folder 2>err.txt
check "--svg into a folder that is not there: status 1, one line" test $? -eq 1 -a "$(wc -l <err.txt)" -eq 1
cp d5.json sheets/sheet1.svg
"$report" sheets/sheet1.svg s6.pdf --svg sheets 2>err.txt
check "--svg over the design file: status 2, no PDF" test $? -eq 2 -a ! -e s6.pdf
check "--svg over the design file: it stays whole" cmp d5.json sheets/sheet1.svg

python3 -c 'import json; d=json.load(open("d5.json")); d["fields"]["Ismin"]=0; json.dump(d, open("no-load.json","w"))'
"$report" no-load.json nr.pdf --verify 2>err.txt
check "--verify, a design that makes no circuit: status 2" test $? -eq 2
check "--verify, a design that makes no circuit: one line naming the field" \
  test "$(wc -l <err.txt)" -eq 1 -a "$(grep -c Ismin err.txt)" -eq 1
check "--verify, a design that makes no circuit: no PDF" test ! -e nr.pdf

# A code of no circuit is refused with or without --verify; so is a PDF
# that is the design file itself, by its own name or through a link.
python3 -c 'import json; d=json.load(open("d5.json")); d["fields"]["C"]=9; json.dump(d, open("c9.json","w"))'
for args in "c9.json c9.pdf" "c9.json c9.pdf --verify"; do
  # shellcheck disable=SC2086
  "$report" $args 2>err.txt
  check "$args: status 2" test $? -eq 2
  check "$args: one line naming the code" sh -c "test \$(wc -l <err.txt) -eq 1 && grep -q 'circuit code' err.txt"
  check "$args: no PDF" test ! -e c9.pdf
done
cp d5.json self.json
ln -s self.json self-link.pdf
ln self.json self-hard.pdf
for out in self.json ./self.json self-link.pdf self-hard.pdf; do
  "$report" self.json "$out" 2>err.txt
  check "the PDF $out onto its own design file: status 2" test $? -eq 2
  check "the PDF $out onto its own design file: one line naming the clash" \
    sh -c "test \$(wc -l <err.txt) -eq 1 && grep -q 'is both the design file and the PDF' err.txt"
  check "the PDF $out onto its own design file: the design file kept" cmp -s d5.json self.json
done

# Bad design files: one line on standard error, status 2, no PDF.
printf '{"format": "tpd-design", "version": 1, "fields": {' >malformed.json
printf '{"format": "tpd-verify", "version": 1}' >other.json
python3 -c 'import json; d=json.load(open("d5.json")); d["version"]=2; json.dump(d, open("v2.json","w"))'
for bad in missing.json malformed.json other.json v2.json; do
  "$report" "$bad" out.pdf 2>err.txt
  check "$bad: status 2" test $? -eq 2
  check "$bad: one line on standard error" one_line err.txt
  check "$bad: no PDF" test ! -e out.pdf
done
"$report" d5.json 2>err.txt
check "one operand: usage, status 2" test $? -eq 2
check "usage names the program" contains err.txt "Usage: tpd-report"

# An unwritable PDF: one line, status 1, nothing left under the name or
# beside it; an old document stays whole.
"$report" d5.json no-such-folder/out.pdf 2>err.txt
check "PDF in a missing folder: status 1" test $? -eq 1
check "PDF in a missing folder: one line" one_line err.txt
mkdir out.pdf
"$report" d5.json out.pdf 2>err.txt
check "PDF over a folder: status 1" test $? -eq 1
check "PDF over a folder: no temporary file left" test "$(ls -A | grep -c '^\.out\.pdf')" -eq 0
cp d5.pdf old.pdf
"$report" malformed.json old.pdf 2>/dev/null
check "a refused design file leaves the old PDF whole" cmp -s d5.pdf old.pdf

# tpd --document: the answer 1 to the print question also writes the
# document, after the printer took the report; the screen line names it.
PATH="$work/bin:$PATH" timeout 60 "$tpd" --document doc.pdf <print.keys >with-doc.txt 2>&1
check "tpd --document: status 0" test $? -eq 0
check "the screen line names the document after the print answer" \
  contains with-doc.txt $'РЕЗУЛЬТАТЫ РАСПЕЧАТАТЬ (1), НЕТ (2)\n? 1\nИдет подготовка документа…\nДокумент записан в файл doc.pdf'
check "otherwise the dialogue is byte for byte the same" \
  cmp -s dialogue.txt <(grep -vxF -e "Идет подготовка документа…" -e "Документ записан в файл doc.pdf" with-doc.txt)
pdftotext -layout -fixed 5.4186 doc.pdf doc.txt
check "the document holds the printed report" doc lines doc.txt printed.txt
check "no temporary design file is left" test -z "$(ls -A tmp)"
timeout 60 "$tpd" --document none.pdf <"$keys" >no-print.txt 2>&1
check "not printed: no document" test ! -e none.pdf
PATH="$work/bin:$PATH" timeout 60 "$tpd" --document no-such-folder/doc.pdf <print.keys >failed.txt 2>&1
check "an unwritable document ends a finished dialogue with status 1" test $? -eq 1
check "an unwritable document is one line naming it" \
  contains failed.txt $'? 1\nИдет подготовка документа…\nДокумент не удалось записать в файл no-such-folder/doc.pdf ('
# With no printer the report is kept under the first free name, never the
# document's own name, which the document would write over afterwards.
mkdir kept
(cd kept && timeout 60 env PATH=/nonexistent "$tpd" --document ./TPD-REPORT.TXT <../print.keys >dialogue.txt 2>&1)
check "a kept report passes over the document's name: status 0" test $? -eq 0
check "a kept report passes over the document's name: the screen says so" \
  contains kept/dialogue.txt $'результаты записаны в файл TPD-REPORT-2.TXT\nИдет подготовка документа…\nДокумент записан в файл ./TPD-REPORT.TXT'
check "a kept report passes over the document's name: the document there" test "$(head -c 5 kept/TPD-REPORT.TXT)" = "%PDF-"
check "a kept report passes over the document's name: the report beside it" \
  cmp -s kept/TPD-REPORT-2.TXT printed.txt
# With --verify the document carries the check (three keys: after the
# points' text, after the verdict table and after the current picture).
{ head -c -4 "$keys"; printf 'kkk2\n1\n'; } >verify-print.keys
PATH="$work/bin:$PATH" timeout 60 "$tpd" --verify --document checked.pdf <verify-print.keys >checked.txt 2>&1
check "tpd --verify --document: status 0" test $? -eq 0
check "tpd --verify --document: the screen line names it" contains checked.txt "Документ записан в файл checked.pdf"
pdftotext -layout -fixed 5.4186 checked.pdf checked-doc.txt
check "tpd --verify --document: the document holds the report and the check" \
  sh -c "python3 '$here/document_check.py' lines checked-doc.txt printed.txt && grep -q 'ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ' checked-doc.txt"
PATH="$work/bin:$PATH" timeout 60 "$tpd" --document passed.pdf --designation=-КП.1 --author "Сидоров" \
  --organization "Завод" --checker "Кузнецов" <print.keys >passed.txt 2>&1
check "tpd --document hands on the title block's cells" \
  sh -c "pdftotext -layout passed.pdf - | tr -s ' ' | grep -q 'Разраб. Сидоров' &&
         pdftotext -layout passed.pdf - | grep -q -- '-КП.1' && pdftotext passed.pdf - | grep -q Завод &&
         pdftotext -layout passed.pdf - | tr -s ' ' | grep -q 'Пров. Кузнецов'"
PATH="$work/bin:$PATH" timeout 60 "$tpd" --document=-odd.pdf <print.keys >odd.txt 2>&1
check "a document name that begins with a minus is a file name" test -s ./-odd.pdf
timeout 5 "$tpd" --document </dev/null >/dev/null 2>err.txt
check "--document without a name: status 2" test $? -eq 2

# tpd-schematic: SVG, enlarged PNG, bad arguments.
"$schematic" 5 s5.svg
check "SVG: status 0" test $? -eq 0
check "SVG: an SVG document of 640x480" contains s5.svg 'width="640" height="480"'
check "SVG: well-formed (rsvg-convert reads it)" rsvg-convert -o s5-svg.png s5.svg
check "SVG: its title" contains s5.svg '<title>Трехфазная мостовая схема</title>'
"$schematic" --scale 2 5 s5x2.svg
check "SVG --scale 2: 1280x960" contains s5x2.svg 'width="1280" height="960"'
check "tpd-schematic draws without cairo" sh -c "! grep -qa cairo_ '$schematic'"
"$schematic" 5 k1.png && "$schematic" 5 k1x.png --scale 1
check "--scale 1 is the plain picture" cmp -s k1.png k1x.png
"$schematic" 5 k3.png --scale 3
check "--scale 3: 1920x1440" test "$(doc png-size k3.png)" = 1920x1440
"$schematic" --raw 5 r8.png --scale 8
check "--raw --scale 8: 5120x1600" test "$(doc png-size r8.png)" = 5120x1600
for args in "5 x.png --scale 0" "5 x.png --scale 9" "5 x.png --scale" "5 x.png --scale 2x" \
            "9 x.png" "--raw 5 x.svg" "5" "5 x.png extra" "5 x.pdf" "5 x.jpg" "5 x" "5 x.png.txt"; do
  # shellcheck disable=SC2086
  "$schematic" $args 2>err.txt
  check "tpd-schematic $args: status 2" test $? -eq 2
  check "tpd-schematic $args: usage" contains err.txt "Usage: tpd-schematic"
done
for name in x.pdf x.jpg x; do
  "$schematic" 5 "$name" 2>err.txt
  check "tpd-schematic 5 $name: names the two kinds" contains err.txt "must end in .png or .svg"
done
check "no file from bad arguments" test ! -e x.png -a ! -e x.svg -a ! -e x.pdf -a ! -e x.jpg -a ! -e x -a ! -e x.png.txt
finish
