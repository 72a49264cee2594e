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
PATH="$work/bin:$PATH" timeout 60 "$tpd" --design d5.json <print.keys >dialogue.txt 2>&1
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
  contains <(tr -s ' ' <layout.txt) "C = 5 мостовая нереверсивная с трансформатором"
check "the title block has the date" contains layout.txt "$(date +%d.%m.%Y)"
# Page 1 at 72 dpi, one pixel a point: the schematic box lies at (56, 98),
# 499.276 wide (the type area), below the one-line title block. The three
# bridge rows of circuit 5 run at y = 90, 110, 130 of the drawing.
pdftoppm -r 72 -f 1 -l 1 -png d5.pdf page
check "page 1 as PNG" test -s page-1.png
check "the schematic is on page 1 in its box" \
  doc schematic page-1.png 56 98 499.276 "90:112-378,110:112-378,130:112-378"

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
check "--verify: a current and a voltage plot per operating point" \
  test "$(grep -c ': ток якоря' v5.txt)" -eq 3 -a "$(grep -c ': выпрямленное напряжение' v5.txt)" -eq 3
check "--verify: the nominal plot's target line is labelled" contains v5.txt "Uн = 220 В"
python3 -c 'import json; d=json.load(open("d5.json")); d["fields"]["Ldrst"]=0; json.dump(d, open("no-reactor.json","w"))'
"$report" no-reactor.json nr.pdf --verify 2>err.txt
check "--verify, a design that makes no circuit: status 2" test $? -eq 2
check "--verify, a design that makes no circuit: one line naming the field" \
  test "$(wc -l <err.txt)" -eq 1 -a "$(grep -c Ldrst err.txt)" -eq 1
check "--verify, a design that makes no circuit: no PDF" test ! -e nr.pdf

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
check "an unwritable document does not change the status" test $? -eq 0
check "an unwritable document is one line naming it" \
  contains failed.txt $'? 1\nИдет подготовка документа…\nДокумент не удалось записать в файл no-such-folder/doc.pdf ('
# With --verify the document carries the check (two keys: after the verdict
# table and after the current picture).
{ head -c -4 "$keys"; printf 'kk2\n1\n'; } >verify-print.keys
PATH="$work/bin:$PATH" timeout 60 "$tpd" --verify --document checked.pdf <verify-print.keys >checked.txt 2>&1
check "tpd --verify --document: status 0" test $? -eq 0
check "tpd --verify --document: the screen line names it" contains checked.txt "Документ записан в файл checked.pdf"
pdftotext -layout -fixed 5.4186 checked.pdf checked-doc.txt
check "tpd --verify --document: the document holds the report and the check" \
  sh -c "python3 '$here/document_check.py' lines checked-doc.txt printed.txt && grep -q 'ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ' checked-doc.txt"
PATH="$work/bin:$PATH" timeout 60 "$tpd" --document=-odd.pdf <print.keys >odd.txt 2>&1
check "a document name that begins with a minus is a file name" test -s ./-odd.pdf
timeout 5 "$tpd" --document </dev/null >/dev/null 2>err.txt
check "--document without a name: status 2" test $? -eq 2

# tpd-schematic: SVG, enlarged PNG, bad arguments.
"$schematic" 5 s5.svg
check "SVG: status 0" test $? -eq 0
check "SVG: an SVG document of 640x480" contains s5.svg 'width="640px" height="480px"'
"$schematic" 5 k1.png && "$schematic" 5 k1x.png --scale 1
check "--scale 1 is the plain picture" cmp -s k1.png k1x.png
"$schematic" 5 k3.png --scale 3
check "--scale 3: 1920x1440" test "$(doc png-size k3.png)" = 1920x1440
"$schematic" --raw 5 r8.png --scale 8
check "--raw --scale 8: 5120x1600" test "$(doc png-size r8.png)" = 5120x1600
for args in "5 x.png --scale 0" "5 x.png --scale 9" "5 x.png --scale" "5 x.png --scale 2x" \
            "9 x.png" "--raw 5 x.svg" "5" "5 x.png extra"; do
  # shellcheck disable=SC2086
  "$schematic" $args 2>err.txt
  check "tpd-schematic $args: status 2" test $? -eq 2
  check "tpd-schematic $args: usage" contains err.txt "Usage: tpd-schematic"
done
check "no file from bad arguments" test ! -e x.png -a ! -e x.svg
finish
