#!/usr/bin/env bash
# Every test as ctest lists it has a name of words: no case named by its
# index alone and none by the bytes of its parameter.
build=$1
. "$(dirname "$0")/e2e_lib.sh"
names=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
check "ctest lists tests" test -n "$names"
check "no parameter bytes in a name" test -z "$(grep -E 'GetParam|byte object' <<<"$names")"
unnamed=$(grep -E '/[0-9]+$' <<<"$names")
[ -n "$unnamed" ] && echo "cases without a name:" && echo "$unnamed"
check "every parameterized case has a name" test -z "$unnamed"
finish
