#!/usr/bin/env bash
# A standard output that cannot be written (a full disk) ends every program
# that writes there with status 1 and one line on standard error.
#   e2e_full_output.sh TPD TESTS_DIR TPD_VERIFY
tpd=$(realpath "$1")
here=$(realpath "$2")
verify=$(realpath "$3")
. "$here/e2e_lib.sh"
enter_work_folder

keys5="$here/../testdata/variant-c5.keys"
timeout 60 "$tpd" --design d5.json <"$keys5" >/dev/null 2>&1
check "the design file to work on" test -s d5.json

# NAME|COMMAND (run by sh with $tpd, $verify and $keys5 set)
while IFS='|' read -r name command; do
  tpd="$tpd" verify="$verify" keys5="$keys5" timeout 60 sh -c "$command" >/dev/full 2>err.txt
  status=$?
  check "$name: status 1 (is $status)" test "$status" -eq 1
  check "$name: one line on standard error" test "$(wc -l <err.txt)" -eq 1
  check "$name: it says what failed" grep -q 'cannot write' err.txt
done <<'CASES'
tpd-verify, the text report|exec "$verify" d5.json
tpd-verify --json|exec "$verify" --json d5.json
tpd-verify with a netlist written|exec "$verify" --netlist n.cir d5.json
tpd, the transcript|exec "$tpd" <"$keys5"
CASES
finish
