#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP at any moment of tpd-verify, tpd-report and
# tpd --verify: the program ends with 128+N (or has finished), and nothing
# of its own is left: no .tpd-XXXXXX beside an output, no tpd-XXXXXX or
# tpd-ngspice-XXXXXX in the temporary folder.
#   e2e_signals.sh TPD TESTS_DIR TPD_VERIFY TPD_REPORT
tpd=$(realpath "$1")
here=$(realpath "$2")
verify=$(realpath "$3")
report=$(realpath "$4")
. "$here/e2e_lib.sh"
enter_work_folder

keys5="$here/../testdata/variant-c5.keys"
timeout 60 "$tpd" --design d5.json <"$keys5" >/dev/null 2>&1
check "the design file to work on" test -s d5.json

# signalled_status SIGNAL DELAY COMMAND...: runs the command, sends it the
# signal after DELAY s and prints how it ended: its exit status, or -N when
# the signal itself ended it (which the shell's $? would not tell apart
# from an exit with 128+N).
signalled_status() {
  python3 - "$@" <<'PY'
import signal, subprocess, sys, time
sig, delay, command = getattr(signal, "SIG" + sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(delay)
try:
    child.send_signal(sig)
except ProcessLookupError:
    pass
print(child.wait())
PY
}

# run_and_signal NAME SIGNAL DELAY COMMAND...: runs the command in out/
# with TMPDIR=tmp/, signals it after DELAY s, and checks the end.
run_and_signal() {
  local name=$1 sig=$2 delay=$3 status number left
  shift 3
  rm -rf out tmp && mkdir out tmp
  status=$(cd out && TMPDIR="$work/tmp" signalled_status "$sig" "$delay" "$@")
  number=$(kill -l "$sig")
  left=$(cd "$work" && find tmp out -mindepth 1 \( -name '.tpd-*' -o -name 'tpd-*' \) | sort | tr '\n' ' ')
  # Before its handlers are set (a slow start, as under the sanitizers) the
  # signal ends the program as it ends any: it has made nothing yet, and
  # what is left is checked below all the same.
  check "$name, SIG$sig after ${delay}s: status 0, $((128 + number)) or -$number (is $status)" \
    test "$status" -eq 0 -o "$status" -eq $((128 + number)) -o "$status" -eq "-$number"
  check "$name, SIG$sig after ${delay}s: nothing left behind${left:+ ($left)}" test -z "$left"
  [ "$status" -ne 0 ] && signalled=$((signalled + 1))
}

printf '2\n' >no-repeat.keys
{ head -c -4 "$keys5"; printf 'kkk2\n2\n'; } >verify.keys
# Each command is signalled at six moments spread over the first half of its
# shortest unsignalled run, so that the sweep covers its start and its work
# however fast this machine is, and a busy machine does not let the runs end
# before their signal.
run_time() {  # the shortest of three runs, in seconds
  (cd out && TMPDIR="$work/tmp" python3 -c '
import subprocess, sys, time
runs = []
for _ in range(3):
    t = time.monotonic()
    subprocess.run(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    runs.append(time.monotonic() - t)
print(min(runs))' "$@")
}
measure_runs() {
  rm -rf out tmp && mkdir out tmp
  t_dialogue=$(run_time "$verify" --dialogue dialogue.txt "$work/d5.json")
  t_netlist=$(run_time "$verify" --netlist n.cir "$work/d5.json")
  t_report=$(run_time "$report" --verify "$work/d5.json" d.pdf)
  t_tpd=$(run_time sh -c 'exec "$0" --verify <"$1"' "$tpd" "$work/verify.keys")
}
at() { python3 -c "print(f'{max(0.003, $1 * $2):.3f}')"; }
measure_runs
for sig in TERM INT HUP; do
  # The sweep is worth something only if most runs were still going when
  # the signal came (whether or not their handlers were set by then). Its
  # times come from runs made under the machine's load of that moment: when
  # that load has passed and most runs ended first, the runs are timed again
  # and the sweep made once more. Every run's own end is checked each time.
  for sweep in 1 2; do
    signalled=0
    for f in 0.05 0.15 0.25 0.35 0.45 0.6; do
      run_and_signal "tpd-verify --dialogue" $sig "$(at $f $t_dialogue)" "$verify" --dialogue dialogue.txt "$work/d5.json"
      run_and_signal "tpd-verify --netlist" $sig "$(at $f $t_netlist)" "$verify" --netlist n.cir "$work/d5.json"
      run_and_signal "tpd-report --verify" $sig "$(at $f $t_report)" "$report" --verify "$work/d5.json" d.pdf
      run_and_signal "tpd --verify" $sig "$(at $f $t_tpd)" sh -c 'exec "$0" --verify <"$1"' "$tpd" "$work/verify.keys"
    done
    [ "$signalled" -ge 12 ] && break
    [ "$sweep" -eq 1 ] && echo "SIG$sig landed in $signalled of 24 runs: timing the runs again" && measure_runs
  done
  check "SIG$sig landed in most runs ($signalled of 24)" test "$signalled" -ge 12
done

# tpd asks a companion that hangs to end (SIGTERM), so that it can remove its
# files, and removes its own folder: a stand-in tpd-verify beside tpd marks
# its start and takes the mark away when asked to end.
mkdir beside
cp "$tpd" beside/tpd
cat >beside/tpd-verify <<'SH'
#!/bin/sh
touch "$TPD_MARK" "$TPD_MARK.started"
trap 'rm -f "$TPD_MARK"; exit 143' TERM
while :; do sleep 0.05; done
SH
chmod +x beside/tpd-verify
for sig in TERM INT HUP; do
  rm -rf tmp mark.started && mkdir tmp
  number=$(kill -l "$sig")
  status=$(TPD_MARK="$work/mark" TMPDIR="$work/tmp" \
    signalled_status "$sig" 1 sh -c 'exec "$0" --verify <"$1"' beside/tpd "$work/verify.keys")
  check "tpd waiting for its check, SIG$sig: status $((128 + number)) (is $status)" test "$status" -eq $((128 + number))
  check "tpd waiting for its check, SIG$sig: the check had started" test -e mark.started
  check "tpd waiting for its check, SIG$sig: the check was asked to end" test ! -e mark
  check "tpd waiting for its check, SIG$sig: tpd's own folder is gone" test -z "$(ls -A tmp)"
done
# A hang-up ignored by whoever started the program (nohup) stays ignored:
# the hang-up is sent again and again while the program runs, and it runs
# to its normal end. tpd waits for its keys meanwhile.
nohup_status() {  # nohup_status KEYS COMMAND...: the exit status, or -1 (SIGHUP)
  python3 - "$@" <<'PY'
import signal, subprocess, sys, time
keys, command = sys.argv[1], sys.argv[2:]
child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
start = time.monotonic()
while child.poll() is None:
    try:
        child.send_signal(signal.SIGHUP)
    except ProcessLookupError:
        break
    if keys and time.monotonic() - start > 0.5:
        child.stdin.write(open(keys, "rb").read())
        keys = ""
        child.stdin.close()
    time.sleep(0.005)
print(child.wait())
PY
}
rm -rf out tmp && mkdir out tmp
status=$(cd out && nohup_status "$keys5" "$tpd")
check "nohup tpd: runs to its end (status $status)" test "$status" = 0
status=$(cd out && nohup_status "" "$verify" "$work/d5.json")
check "nohup tpd-verify: runs to its end (status $status)" test "$status" = 0
finish
