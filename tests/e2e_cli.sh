#!/usr/bin/env bash
# The command line of each program: --help, --version, a wrong option.
#   e2e_cli.sh BUILD_DIR TESTS_DIR VERSION
build=$(realpath "$1")
. "$2/e2e_lib.sh"
version=$3
enter_work_folder

for prog in tpd tpd-schematic tpd-report tpd-verify; do
  bin=$build/$prog
  "$bin" --help </dev/null >out 2>err; status=$?
  check "$prog --help: status 0" test "$status" = 0
  check "$prog --help: usage on stdout" test "$(head -1 out | cut -d' ' -f1-2)" = "Usage: $prog"
  check "$prog --help: names the exit statuses" contains out "Exit status:"
  check "$prog --help: lists --version" contains out "--version"
  check "$prog --help: nothing on stderr" test ! -s err
  check "$prog --help: starts no dialogue" test "$(grep -c ПРОГРАММА out)" = 0
  "$bin" --version </dev/null >out 2>err; status=$?
  check "$prog --version: status 0" test "$status" = 0
  check "$prog --version: name and the project version" test "$(cat out)" = "$prog $version"
  for wrong in --no-such-option -q; do
    "$bin" "$wrong" </dev/null >out 2>err; status=$?
    check "$prog $wrong: status 2" test "$status" = 2
    check "$prog $wrong: nothing on stdout" test ! -s out
    check "$prog $wrong: names the option" contains err "$prog: unknown option '$wrong'"
    check "$prog $wrong: then the usage on stderr" contains err "Usage: $prog [OPTION]..."
  done
done
check "tpd: an operand is refused" sh -c "'$build/tpd' stray </dev/null >/dev/null 2>&1; test \$? = 2"
check "tpd-schematic: circuit 9 is refused" sh -c "'$build/tpd-schematic' 9 x.png 2>/dev/null; test \$? = 2"
"$build/tpd-schematic" --raw 5 c5.png; status=$?
check "tpd-schematic --raw 5 writes the file" test "$status" = 0 -a -s c5.png

# Usage errors (status 2, nothing written, the design file untouched): an
# empty file name, and an output that is an input or another output.
"$build/tpd" --design d.json <"$2/../testdata/variant-c5.keys" >/dev/null
cp d.json d.orig
ln -s d.json link.json
refused() {  # refused WHAT PROGRAM ARGS...: status 2, d.json as it was, no new file
  local what=$1; shift
  "$@" </dev/null >out 2>err; local status=$?
  check "$what: status 2" test "$status" = 2
  check "$what: one line on stderr" test "$(wc -l <err)" -ge 1
  check "$what: the design file untouched" cmp -s d.json d.orig
  check "$what: nothing else written" test -z "$(ls | grep -vxE 'd.json|d.orig|link.json|c5.png|out|err|keys')"
}
cp "$2/../testdata/variant-c5.keys" keys
refused "tpd --design=" "$build/tpd" --design=
refused "tpd --document ''" "$build/tpd" --document ""
refused "tpd-verify --netlist=" "$build/tpd-verify" --netlist= d.json
refused "tpd-verify --png=" "$build/tpd-verify" --png= d.json
refused "tpd-verify ''" "$build/tpd-verify" ""
refused "tpd-report onto its design file" "$build/tpd-report" d.json d.json
refused "tpd-report onto a link to it" "$build/tpd-report" d.json link.json
refused "tpd-verify --netlist onto its design file" "$build/tpd-verify" --netlist link.json d.json
refused "tpd-verify --dialogue onto its design file" "$build/tpd-verify" --dialogue ./d.json d.json
refused "tpd --design F --document F" "$build/tpd" --design x.pdf --document ./x.pdf
refused "tpd --document onto the design file" "$build/tpd" --design d.json --document link.json
# An output onto the file that standard output goes to: replaced by it, the
# transcript (or the check's report) written after would be lost.
for own in "tpd --design" "tpd --document" "tpd-verify --netlist"; do
  set -- $own
  if [ "$1" = tpd ]; then
    "$build/tpd" "$2" /dev/stdout <keys >log 2>err; status=$?
  else
    "$build/tpd-verify" "$2" /dev/stdout d.json >log 2>err; status=$?
  fi
  check "$own onto its own standard output: status 2" test "$status" = 2
  check "$own onto its own standard output: one line naming the clash" \
    sh -c "test \$(wc -l <err) -eq 1 && grep -q 'is both the standard output and' err"
done
rm -f log
finish
