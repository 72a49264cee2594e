#!/usr/bin/env bash
# The include rules of the floors (docs/ARCHITECTURE.md says what each floor
# holds and why), read off the #include lines of every source under src/:
#   - the calculation (calc/) never includes the platform, the drawings or
#     the data files;
#   - the data files (datafile/) never include the calculation;
#   - the console floor (dialogue/) includes nothing above it but the
#     interfaces of the machine (ports/): every other folder of ours stands
#     on it;
#   - the interfaces of the machine (ports/) include nothing of ours but the
#     console floor's types;
#   - the adapters (platform/) include only the console floor, the ports
#     they implement, each other, and the picture's data types of the
#     drawings (raster, bitmap, png_encoder, raster_text) they put on the
#     screen; their unit tests may use the units that use them;
#   - the program's policy (app/) reaches the machine only through ports/,
#     never through platform/;
#   - only the program's policy (app/) reaches the main sequence
#     (sequence/), which stands on every subsystem;
#   - only the entry points (src/*.cc, web/web_main.cc) reach the policy
#     (app/), and only they read a command line (cli/);
#   - only the entry points (src/*.cc) and the platform layers (platform/,
#     web/) include platform headers, ours or the system's (a unit test may
#     use a system library to check its unit against);
#   - the program's own sources never include the test support (testing/);
#     the tests (*_test.cc) do.
# A folder added later is held to the "all-but" rules the day it appears.
#
#   include_rules.sh SRC          checks the tree under SRC
#   include_rules.sh --self-test  breaks each rule in a scratch tree and
#                                 shows that the check fails on it
set -u
shopt -s nullglob

# The system's own interfaces and the device libraries behind them.
system_headers='unistd\.h|sys/.*|fcntl\.h|poll\.h|signal\.h|termios\.h|dirent\.h|spawn\.h|fnmatch\.h|n?curses.*|term\.h|png\.h|sixel\.h|emscripten.*|ngspice/.*'

# rule FOLDERS INCLUDED WHY [sources|all] [ALLOWED]: no file in the FOLDERS
# (names under src/, or "all-but NAME..." for every folder but those; with
# "sources", the files that are no *_test.cc) includes a header whose path
# matches the INCLUDED pattern, unless it matches ALLOWED. "OURS" in a
# pattern stands for every folder under src/.
rules() {
  rule "calc" '(platform|web|diagrams|document|datafile)/.*' \
    "the calculation never reaches the platform, the drawings or the data files"
  rule "datafile" 'calc/.*' "the data files never reach the calculation"
  rule "dialogue" '(calc|datafile|report|diagrams|tools|sequence|app|cli|verify|document|platform|web)/.*' \
    "the console floor never reaches a floor above it"
  rule "ports" '(calc|datafile|report|diagrams|tools|sequence|app|cli|verify|document|platform|web|testing)/.*' \
    "the ports include nothing of ours but the console floor's types"
  rule "platform" 'OURS/.*' \
    "the adapters include only the console floor, the ports and the picture's data types" sources \
    '(dialogue|ports|platform)/.*|diagrams/(raster|bitmap|png_encoder|raster_text)\.h' 
  rule "app" 'platform/.*' "the policy reaches the machine through the ports, never the adapters"
  rule "all-but sequence app" 'sequence/.*' "only the program itself reaches the main sequence"
  rule "all-but app web" 'app/.*' "only the entry points reach the program's policy"
  rule "all-but cli" 'cli/.*' "only the entry points read a command line"
  rule "all-but platform web" "(platform|web)/.*|$system_headers" \
    "only the entry points and the platform layers include platform headers"
  rule "all-but testing" 'testing/.*' "the program never includes the test support" sources
}

# check SRC: every rule over the tree; prints each breach, fails if any.
check() {
  local src=$1 breaches=0 ours
  ours="($(find "$src" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | paste -sd'|'))"
  rule() {
    local folders=$1 pattern=${2//OURS/$ours} why=$3 only=${4:-} allowed=${5:-} dir name file line header
    for dir in "$src"/*/; do
      name=$(basename "$dir")
      if [[ $folders == all-but\ * ]]; then
        [[ " ${folders#all-but } " == *" $name "* ]] && continue
      else
        [[ " $folders " == *" $name "* ]] || continue
      fi
      while IFS= read -r file; do
        [[ $only == sources && $file == *_test.cc ]] && continue
        local wanted=$pattern
        # A unit test may check its unit against a system library (the PNG
        # encoder against libpng's reader); it still never reaches our
        # platform layers.
        [[ $pattern == *"$system_headers"* && $file == *_test.cc ]] && wanted='(platform|web)/.*'
        while IFS=: read -r line header; do
          header=${header#*include}
          header=$(sed -E 's/^[[:space:]]*[<"]([^>"]*)[>"].*/\1/; s#^(\.\./|\./)+##' <<<"$header")
          if [[ $header =~ ^($wanted)$ ]] && ! [[ -n $allowed && $header =~ ^($allowed)$ ]]; then
            echo "${file#"$src"/}:$line: includes $header: $why"
            breaches=$((breaches + 1))
          fi
        done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$file")
      done < <(find "$dir" -type f \( -name '*.cc' -o -name '*.h' \) | sort)
    done
  }
  rules
  [ $breaches -eq 0 ]
}

self_test() {
  local fails=0
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # tree NAME FILE INCLUDE...: a tree of one source file with those includes.
  tree() {
    rm -rf "$scratch/$1" && mkdir -p "$scratch/$1/$(dirname "$2")"
    local root="$scratch/$1" f="$scratch/$1/$2" inc
    shift 2
    for inc in "$@"; do echo "#include $inc"; done >"$f"
    # The folders of ours it names exist in the tree, as they do in src/.
    for inc in "$@"; do
      [[ $inc == \"*/* ]] && inc=${inc#\"} && mkdir -p "$root/${inc%%/*}"
    done
  }
  expect() {  # expect pass|fail NAME
    local out
    out=$(check "$scratch/$2" 2>&1)
    local status=$?
    if { [ "$1" = pass ] && [ $status -eq 0 ]; } || { [ "$1" = fail ] && [ $status -ne 0 ]; }; then
      echo "ok   $2 ${out:+($out)}"
    else
      echo "FAIL $2 should $1 ${out:+($out)}"
      fails=$((fails + 1))
    fi
  }
  tree calc-platform calc/x.cc '"platform/terminal.h"' && expect fail calc-platform
  tree calc-drawings calc/x.h '"diagrams/canvas.h"' && expect fail calc-drawings
  tree calc-datafile calc/x_test.cc '"datafile/file_offers.h"' && expect fail calc-datafile
  tree calc-relative calc/x.cc '"../datafile/dat_format.h"' && expect fail calc-relative
  tree datafile-calc datafile/x.cc '"calc/stages.h"' && expect fail datafile-calc
  tree report-platform report/x.cc '"platform/spooler.h"' && expect fail report-platform
  tree verify-system verify/x.cc '<unistd.h>' && expect fail verify-system
  tree document-web document/sub/x.cc '"web/page.h"' && expect fail document-web
  tree dialogue-curses dialogue/x.cc '<curses.h>' && expect fail dialogue-curses
  tree app-simulator app/x.cc '<ngspice/sharedspice.h>' && expect fail app-simulator
  tree dialogue-calc dialogue/x.cc '"calc/ask.h"' && expect fail dialogue-calc
  tree dialogue-sequence dialogue/x_test.cc '"sequence/main_sequence.h"' && expect fail dialogue-sequence
  tree calc-sequence calc/x.cc '"sequence/initial_data.h"' && expect fail calc-sequence
  tree verify-app verify/x.cc '"app/variant_end.h"' && expect fail verify-app
  tree document-cli document/x.cc '"cli/programs.h"' && expect fail document-cli
  tree program-testing report/report.cc '"testing/fakes.h"' && expect fail program-testing
  tree ports-verify ports/x.h '"verify/check.h"' && expect fail ports-verify
  tree platform-report platform/x.cc '"report/report.h"' && expect fail platform-report
  tree platform-drawings platform/sub/x.h '"diagrams/drawings.h"' && expect fail platform-drawings
  tree platform-datafile platform/x.cc '"datafile/design_file.h"' '"ports/files.h"' &&
    expect fail platform-datafile
  tree app-platform app/x.cc '"platform/child_process.h"' && expect fail app-platform
  tree app-platform-test app/x_test.cc '"platform/local_files.h"' && expect fail app-platform-test
  # What the rules allow.
  tree calc-console calc/x.cc '"dialogue/console.h"' '"tools/launcher.h"' '<cmath>' &&
    expect pass calc-console
  tree web-platform web/x.cc '"platform/picture.h"' '<emscripten.h>' && expect pass web-platform
  tree platform-system platform/x.cc '<unistd.h>' '"diagrams/raster.h"' '"ports/files.h"' '"dialogue/console.h"' &&
    expect pass platform-system
  tree platform-test platform/x_test.cc '"diagrams/canvas.h"' '"tools/launcher.h"' && expect pass platform-test
  tree app-ports app/x.cc '"ports/files.h"' '"verify/check.h"' '"sequence/main_sequence.h"' && expect pass app-ports
  tree entry-point main.cc '"platform/terminal.h"' '<unistd.h>' && expect pass entry-point
  tree document-drawings document/x.cc '"diagrams/drawings.h"' '"report/report.h"' &&
    expect pass document-drawings
  tree app-sequence app/x.cc '"sequence/main_sequence.h"' '"dialogue/console.h"' &&
    expect pass app-sequence
  tree sequence-floors sequence/x.cc '"calc/ask.h"' '"datafile/file_offers.h"' '"diagrams/circuit_diagram.h"' &&
    expect pass sequence-floors
  tree test-testing report/report_test.cc '"testing/fakes.h"' && expect pass test-testing
  echo "$fails failed"
  [ $fails -eq 0 ]
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check "$(realpath "${1:?usage: include_rules.sh SRC | --self-test}")" && echo "include rules hold"
fi
