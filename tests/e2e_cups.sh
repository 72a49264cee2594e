#!/usr/bin/env bash
# The report of a complete variant (C = 5, answers 2 and 1 at the end) printed
# through a real print spooler: a CUPS server of this test's own (its own
# configuration, spool and socket, so the machine's printing is not touched)
# with a cups-pdf queue as its default. The text of the PDF that comes out
# holds the report's 89 lines in order, as the program writes them when it
# has no printer.
tpd=$(realpath "$1")
here=$(realpath "$2")
. "$here/e2e_lib.sh"

skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "the cups-pdf backend runs only as root"
for tool in cupsd lpadmin lpstat lp pdftotext; do
  command -v "$tool" >/dev/null || PATH=$PATH:/usr/sbin command -v "$tool" >/dev/null ||
    skip "$tool is missing (scripts/setup.sh as root installs cups, printer-driver-cups-pdf, poppler-utils)"
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[ -x /usr/lib/cups/backend/cups-pdf ] && [ -f "$ppd" ] || skip "cups-pdf is not installed"
PATH=$PATH:/usr/sbin

work=$(mktemp -d)
# The filters run as the spooler's own user and read their data from here.
chmod 755 "$work"
cupsd_pid=""
out=/nonexistent
cleanup() {
  if [ -n "$cupsd_pid" ]; then kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null; fi
  [ -n "${pdf:-}" ] && rm -f "$pdf"
  [ -n "${out_was_there:-}" ] || rmdir "$out" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
mkdir -p etc spool cache state log data home
mkdir -m 1777 tmp

# The shared data of CUPS as installed, except the font table of the text
# filter: Latin and Cyrillic from two different fonts. With one font for
# both, the PDF converter and Ghostscript's PDF writer end up with two
# subsets of the same font name, and Ghostscript turns part of the text into
# an unreadable bitmap font; the page looks right but pdftotext cannot read it.
for entry in /usr/share/cups/*; do [ "${entry##*/}" = charsets ] || ln -s "$entry" data/; done
mkdir data/charsets
printf 'charset utf8\n0000 00FF ltor single monospace:bold\n0100 04FF ltor single monospace\n' \
  >data/charsets/pdf.utf-8

cat >etc/cupsd.conf <<EOF
Listen $work/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >etc/cups-files.conf <<EOF
ServerRoot $work/etc
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
DataDir $work/data
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
Printcap $work/printcap
EOF
# The clients talk to this server only, and read no one's default queue.
export CUPS_SERVER=$work/cups.sock CUPS_SERVERROOT=$work/etc
unset LPDEST PRINTER

# The report as the program saves it when there is no lp.
mkdir reference
head -c -2 "$here/../testdata/variant-c5.keys" >print.keys
printf '1\n' >>print.keys
timeout=$(command -v timeout)
(cd reference && PATH=/nonexistent "$timeout" 30 "$tpd" <../print.keys >out.txt 2>&1)
check "reference report saved" test -s reference/TPD-REPORT.TXT

cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >log/cupsd.out 2>&1 &
cupsd_pid=$!
running() { lpstat -r 2>/dev/null | grep -q "is running"; }
up() { eventually running; }
check "the spooler starts" up || { cat log/*; finish; }
# The PDF converter keeps the text readable; the default one does not.
lpadmin -p TPD-PDF -E -v cups-pdf:/ -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>/dev/null
lpadmin -d TPD-PDF
check "the PDF queue is the default" sh -c 'lpstat -d | grep -q "TPD-PDF$"'

# cups-pdf writes into the job owner's folder named in its configuration.
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -n 1)
out=${out:-/var/spool/cups-pdf/\$\{USER\}}
user=$(id -un)
out=${out//\$\{HOME\}/$(getent passwd "$user" | cut -d: -f6)}
out=${out//\$\{USER\}/$user}
[ -d "$out" ] && out_was_there=1
touch started

mkdir spooled
(cd spooled && HOME=$work/home "$timeout" 60 "$tpd" <../print.keys >out.txt 2>err.txt)
check "printed: exit status 0" test $? -eq 0
check "printed: lp took the report (no file saved)" test ! -e spooled/TPD-REPORT.TXT

pdf=""
wait_pdf() {  # up to 60 s until the job is done and its PDF is there
  for _ in $(seq 600); do
    pdf=$(find "$out" -maxdepth 1 -name '*.pdf' -newer started 2>/dev/null | head -n 1)
    [ -n "$pdf" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  echo "no PDF in $out"; tail -n 20 log/error_log; return 1
}
check "the PDF comes out" wait_pdf
# The lines as pdftotext reads them from the page: it guesses the width of a
# run of blanks from the glyph positions, so runs count as one blank; the
# line of a single blank and the page break show as nothing.
text_lines() { tr -d '\f' | sed 's/[[:space:]]\+/ /g; s/^ //; s/ $//' | grep -v '^$'; }
pdftotext -layout "$pdf" pdf.txt 2>/dev/null
text_lines <reference/TPD-REPORT.TXT >expected.txt
text_lines <pdf.txt >got.txt
check "the report has 89 lines, one of them blank" \
  test "$(wc -l <reference/TPD-REPORT.TXT) $(wc -l <expected.txt)" = "89 88"
check "the PDF's text is the report, line by line" diff expected.txt got.txt
finish
