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
finish
