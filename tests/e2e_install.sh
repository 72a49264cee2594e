#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the programs, the manual pages
# (which man shows without a warning) and the README.
#   e2e_install.sh BUILD_DIR TESTS_DIR
build=$(realpath "$1")
. "$2/e2e_lib.sh"
work_folder
prefix=$work/P
cmake --install "$build" --prefix "$prefix" >/dev/null
check "installs" test $? = 0
for prog in tpd tpd-schematic tpd-report tpd-verify; do
  check "bin/$prog runs from the prefix" "$prefix/bin/$prog" --version
done
check "README in share/doc/tpd" cmp "$2/../README.md" "$prefix/share/doc/tpd/README.md"

# man_page_checks PAGE.1.gz PROGRAM: shown without warnings, every section a
# manual page has, every option of the program's --help.
man_page_checks() {
  local page=$1 prog=$2 name
  name=$(basename "$page")
  check "$name: man shows it without warnings" \
    test -z "$(MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
  check "$name: groff -ww has nothing to say" test -z "$(zcat "$page" | groff -ww -man -z 2>&1)"
  MANWIDTH=80 man -l "$page" 2>/dev/null >"$work/page.txt"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES; do
    check "$name: section $section" grep -qx "$section" "$work/page.txt"
  done
  for option in $("$prefix/bin/$prog" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    check "$name: describes $option" grep -qF -- "$option" "$work/page.txt"
  done
}

# The README's build of the programs alone (scripts/run.sh) installs as
# whole as a build of everything.
"$2/../scripts/run.sh" --build-only "$work/b" >"$work/b.log" 2>&1
check "scripts/run.sh --build-only builds" test $? = 0
cmake --install "$work/b" --prefix "$work/Q" >"$work/q.log" 2>&1
check "a build of the programs alone installs" test $? = 0
for prog in tpd tpd-schematic tpd-report tpd-verify; do
  check "...with $prog and its manual page" test -x "$work/Q/bin/$prog" -a -s "$work/Q/share/man/man1/$prog.1.gz"
done
check "...with the changelog" test -s "$work/Q/share/doc/tpd/changelog.gz"
check "...with the example script" cmp "$2/../testdata/variant-c5.keys" "$work/Q/share/doc/tpd/examples/variant-c5.keys"

for prog in tpd tpd-schematic tpd-report tpd-verify; do
  page=$prefix/share/man/man1/$prog.1.gz
  check "$prog(1) in share/man/man1" test -s "$page"
  man_page_checks "$page" "$prog"
done

# tpd-verify(1) names every key of the JSON, the joint-control keys included
# (read unhyphenated: a long key must not break at the line end).
MANROFFOPT=-rHY=0 MANWIDTH=200 man -l "$prefix/share/man/man1/tpd-verify.1.gz" 2>/dev/null >"$work/verify-page.txt"
for c in 5 7; do
  (cd "$work" && "$prefix/bin/tpd" --design "c$c.json" <"$2/../testdata/variant-c$c.keys" >/dev/null 2>&1)
  "$prefix/bin/tpd-verify" --json "$work/c$c.json" >"$work/c$c.out"
  check "tpd-verify --json runs for C = $c" test -s "$work/c$c.out"
  for key in $(grep -oE '"[a-z_0-9]+":' "$work/c$c.out" | tr -d '":' | sort -u); do
    check "tpd-verify(1) names the JSON key $key (C = $c)" grep -qF -- "\"$key\"" "$work/verify-page.txt"
  done
done

# The README's table of the command line names every option a program takes.
sed -n '/^| option | meaning |$/,/^$/p' "$2/../README.md" >"$work/options.md"
check "the README has its table of options" test -s "$work/options.md"
for prog in tpd tpd-schematic tpd-report tpd-verify; do
  for option in $("$prefix/bin/$prog" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    check "README's table: $prog $option" grep -qF -- "\`$option" "$work/options.md"
  done
done
finish
