#!/usr/bin/env bash
# tpd-verify on the design files of the nine whole-variant scripts: the
# figures in-process and from the written netlist in the ngspice program, the
# rectified voltage of a bridge against theory, continuity against the
# critical inductance, a secondary too low for the nominal point, and the
# design files that cannot be checked.
tpd=$(realpath "$1")
verify=$(realpath "$2")
here=$(realpath "$3")
. "$here/e2e_lib.sh"
# Under the leak checker: what cairo's font loaders keep is theirs.
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
enter_work_folder verify

# edit IN OUT FIELD=VALUE...: a copy of a design file with fields changed
# (a value "delete" removes the field).
edit() {
  python3 - "$@" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
for a in sys.argv[3:]:
    k, v = a.split("=", 1)
    if v == "delete": del d["fields"][k]
    else: d["fields"][k] = float(v)
json.dump(d, open(sys.argv[2], "w"))
PY
}

# The figures of tpd-verify --json against the lines the netlist prints in
# ngspice -b: the same to 1e-4.
same_figures() {  # same_figures JSON CLI-OUTPUT
  python3 - "$1" "$2" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
cli = {}
for line in open(sys.argv[2]):
    w = line.split()
    if w[:2] == ["tpd", "point"]:
        for k in range(3, len(w) - 1, 2):
            cli[(int(w[2]), w[k])] = float(w[k + 1])
keys = {1: "lowest_speed_full_current", 2: "lowest_speed_least_load", 3: "nominal"}
bad = []
def same(a, b, what):
    if b is None or abs(a - b) > 1e-4 * max(abs(a), 1):
        bad.append(f"{what}: {a} in-process, {b} in ngspice")
for k, name in keys.items():
    p = j[name]
    for key in ["ud_mean", "id_mean", "id_min", "ripple_rms_percent", "ripple_pp"]:
        if p[key] is None: continue  # not reached: no transient figures
        if not p["reached"]:
            # Out of reach, the mean current is the one the point settles
            # to; a point that drives no current is not simulated.
            if key == "id_mean" and abs(p[key] - max(0.0, cli.get((k, "id_steady"), -1e9))) > 0.01 * 30:
                bad.append(f"{name}.{key}: {p[key]} in-process, {cli.get((k, 'id_steady'))} in ngspice")
            continue
        value = cli.get((k, key))
        if key == "ripple_rms_percent" and value is not None and abs(p[key] - value) <= 1e-3 * max(abs(value), 1):
            continue
        same(p[key], value, f"{name}.{key}")
    for conv in p["converters"]:
        for end in ["plus", "minus"]:
            if end + "_mean" in conv:
                same(conv[end + "_mean"], cli.get((k, conv["name"] + "_" + end)), f"{name}.{conv['name']}.{end}")
    # The valves' stresses: the largest of each over the valves.
    for key, short in [("mean_max", "mean"), ("rms_max", "rms"), ("peak_max", "peak"),
                       ("reverse_peak_max", "reverse"), ("forward_peak_max", "forward"), ("loss_max", "loss")]:
        if not p["reached"] or p["valves"][key] is None: continue
        each = [v for (n, w), v in cli.items() if n == k and w.startswith("valve_" + short + "_")]
        same(p["valves"][key], max(each) if each else None, f"{name}.valves.{key}")
    # The secondary: the largest phase winding's RMS current.
    if p["secondary_rms_max"] is not None:
        each = [v for (n, w), v in cli.items() if n == k and w.startswith("secondary_rms_")]
        same(p["secondary_rms_max"], max(each) if each else None, f"{name}.secondary_rms_max")
e = j["equalizing"]
if e is not None and e["point"] is not None:
    k = [n for n, name in keys.items() if name == e["point"]][0]
    for i, loop in enumerate(e["loops"]):
        same(loop, cli.get((k, f"iur_loop{i + 1}")), f"equalizing loop {i + 1}")
if bad: print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
}

for c in 0 1 2 3 4 5 6 7 8; do
  timeout 20 "$tpd" --design "d$c.json" <"$here/../testdata/variant-c$c.keys" >/dev/null 2>&1
  timeout 60 "$verify" "d$c.json" --json --netlist "n$c.cir" >"j$c.json" 2>"e$c.txt"
  check "C = $c: every operating point integrates (status 0)" test $? -eq 0
  timeout 60 ngspice -n -b "n$c.cir" >"cli$c.txt" 2>&1
  check "C = $c: ngspice -b on the written netlist ends with status 0" test $? -eq 0
  check "C = $c: the written netlist gives the same figures in ngspice -b" same_figures "j$c.json" "cli$c.txt"
done
neutral_floats() {
  python3 - "$1" <<'PY'
import sys
v = [float(l.split()[-1]) for l in open(sys.argv[1]) if l.startswith("tpd point") and "neutral_current" in l]
print(v)
sys.exit(0 if len(v) == 3 and max(v) < 1e-3 else 1)
PY
}
check "C = 6: the second star point carries under 1 mA" neutral_floats cli6.txt

# The joint-control circuits with the equalizing reactor the method sizes
# (Lur), and several times it: every point runs to the end; each converter's
# plus and minus terminal currents agree within 2 % of In; the equalizing
# current falls as the reactor grows; with large reactors the forward
# converter's mean voltage obeys the single-converter relation within 2 %.
sound() {  # sound DESIGN FACTOR OUT
  python3 - "$@" <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); f = d["fields"]
f["Lurp"] = float(sys.argv[2]) * f["Lur"]
json.dump(d, open(sys.argv[3], "w"))
PY
}
terminals_agree() {
  python3 - "$1" <<'PY'
import json, sys
j = json.load(open(sys.argv[1])); bad = []
for key in ["lowest_speed_full_current", "lowest_speed_least_load", "nominal"]:
    for c in j[key]["converters"]:
        if "minus_mean" in c and abs(c["plus_mean"] - c["minus_mean"]) > 0.02 * 30:
            bad.append(f"{key} {c}")
print(bad)
sys.exit(1 if bad else 0)
PY
}
equalizing_falls() {
  python3 - "$@" <<'PY'
import json, sys
v = [json.load(open(a))["lowest_speed_full_current"]["equalizing_mean"] for a in sys.argv[1:]]
print(v)
sys.exit(0 if all(a > b for a, b in zip(v, v[1:])) else 1)
PY
}
single_converter() {  # single_converter DESIGN JSON
  python3 - "$@" <<'PY'
import json, math, sys
f = json.load(open(sys.argv[1]))["fields"]
p = json.load(open(sys.argv[2]))["lowest_speed_full_current"]
u2l = f["U1l"] * f["Unn"] / f["Uvv"]
i = p["converters"][0]["plus_mean"]
x = 2 * math.pi * f["fs"] * f["Ltf"]
if f["C"] == 1:
    ud = 1.17 * u2l / math.sqrt(3) * math.cos(p["alpha"]) - 3 / (2 * math.pi) * x * i - f["Rtf"] * i - (f["U0"] + f["Rdt"] * i)
else:
    ud = 1.35 * u2l * math.cos(p["alpha"]) - 3 / math.pi * x * i - 2 * f["Rtf"] * i - 2 * (f["U0"] + f["Rdt"] * i)
err = abs(p["ud_mean"] - ud) / ud
print(f"simulated {p['ud_mean']:.2f} V, relation {ud:.2f} V, {100 * err:.2f} %")
sys.exit(0 if err < 0.02 else 1)
PY
}
for c in 1 6 7; do
  for factor in 0.5 1 3 10; do
    sound "d$c.json" "$factor" "s$c-$factor.json"
    timeout 60 "$verify" "s$c-$factor.json" --json >"s$c-$factor.out" 2>"s$c-$factor.err"
    check "C = $c, $factor x Lur: every operating point integrates" test $? -eq 0
  done
  check "C = $c, 3 x Lur: plus and minus terminal currents agree" terminals_agree "s$c-3.out"
  check "C = $c, 10 x Lur: plus and minus terminal currents agree" terminals_agree "s$c-10.out"
  check "C = $c: the equalizing current falls as the reactor grows" equalizing_falls "s$c-1.out" "s$c-3.out" "s$c-10.out"
  check "C = $c, 10 x Lur: the single-converter relation" single_converter "s$c-10.json" "s$c-10.out"
done

# Designs out of reach: the points are "не достигается" and their rows fail.
edit d5.json ke.json Ke=1000
edit d5.json least.json Ismin=0.01
"$verify" ke.json --json >ke.out
"$verify" least.json >least.txt
check "an EMF far too large: no point reached, every row fails" python3 -c '
import json, sys
d = json.load(open("ke.out"))
sys.exit(0 if not any(d[k]["reached"] for k in ["lowest_speed_full_current", "lowest_speed_least_load", "nominal"])
         and not any(v for v in d["verdict"].values()) else 1)'
check "a least load far below the boundary: the continuity row fails" contains least.txt "не выполнено"
# A load branch of 400 ohms (a slip for 0.4) on C = 7: the points are out of
# reach at the smallest angle, each below the most current the loop lets
# through at any angle (0.7246 A at the lowest speed).
edit d7.json ohms.json Rdrst=400
"$verify" ohms.json --json >ohms.out
check "a load branch of 400 ohms: status 0" test $? -eq 0
check "a load branch of 400 ohms: no point reached, every row fails" python3 -c '
import json, sys
d = json.load(open("ohms.out"))
sys.exit(0 if not any(d[k]["reached"] for k in ["lowest_speed_full_current", "lowest_speed_least_load", "nominal"])
         and all(d[k]["id_mean"] < 1 for k in ["lowest_speed_full_current", "lowest_speed_least_load", "nominal"])
         and not any(v for v in d["verdict"].values()) else 1)'
"$verify" ohms.json >ohms.txt
check "a load branch of 400 ohms: within the bound" python3 -c '
import json, sys
d = json.load(open("ohms.out"))
sys.exit(0 if 0 < d["lowest_speed_full_current"]["id_mean"] <= 0.7246 else 1)'
check "a load branch of 400 ohms: out of reach at the smallest angle" contains ohms.txt \
  "   при угле 0.5236 рад Ud = "

# The waveform plots: three PNG files.
mkdir plots
"$verify" d6.json --png plots >/dev/null
check "--png: status 0" test $? -eq 0
png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] && [ "$(stat -c %s "$1")" -gt 10000 ]; }
three_plots() { png plots/point1.png && png plots/point2.png && png plots/point3.png; }
check "--png: a plot of each operating point" three_plots
check "--png: no temporary file is left" test "$(ls -A plots | wc -l)" -eq 3
"$verify" d6.json --png missing-folder >/dev/null 2>err.txt
check "--png into a folder that is not there: status 1 and why" \
  test $? -eq 1 -a "$(grep -c 'cannot write the plots into missing-folder: No such file or directory' err.txt)" -eq 1
# A plot's name that is a link to the design file: written through, the
# plot would take the design's place.
mkdir plots-link
cp d6.json d6-linked.json
ln -s ../d6-linked.json plots-link/point2.png
"$verify" d6-linked.json --png plots-link >/dev/null 2>err.txt
check "--png, a plot's name that links to the design file: status 2, one line naming the clash" \
  test $? -eq 2 -a "$(wc -l <err.txt)" -eq 1 -a "$(grep -c 'is both the design file and a plot' err.txt)" -eq 1
check "--png, a plot's name that links to the design file: the design file kept, no plot written" \
  test "$(cmp d6.json d6-linked.json && ls plots-link)" = point2.png

# Six-pulse bridge, 0.5 H: the mean rectified voltage against
# 1.35 U2l cos(alpha) less the commutation drop 3/pi w Lt Id, the two
# phase resistances and the two valves, within 2 %.
theory() {  # theory DESIGN JSON POINT
  python3 - "$@" <<'PY'
import json, math, sys
f = json.load(open(sys.argv[1]))["fields"]
p = json.load(open(sys.argv[2]))[sys.argv[3]]
u2l = f["U1l"] * f["Unn"] / f["Uvv"]
i = p["id_mean"]
ud = 1.35 * u2l * math.cos(p["alpha"]) - 3 / math.pi * 2 * math.pi * f["fs"] * f["Ltf"] * i \
     - 2 * f["Rtf"] * i - 2 * (f["U0"] + f["Rdt"] * i)
err = abs(p["ud_mean"] - ud) / ud
print(f"{sys.argv[3]}: simulated {p['ud_mean']:.2f} V, theory {ud:.2f} V, {100 * err:.2f} %")
sys.exit(0 if err < 0.02 else 1)
PY
}
check "bridge at the nominal point: mean voltage as theory says" theory d5.json j5.json nominal
check "bridge at the lowest speed: mean voltage as theory says" theory d5.json j5.json lowest_speed_full_current

# The secondary phase winding's RMS current against the rectangular blocks
# of 120 degrees with linear commutation edges of the overlap gamma,
# cos(alpha) - cos(alpha + gamma) = 2 w Lt Id / (sqrt(2) U2l): a bridge
# Id sqrt(2/3), a midpoint converter Id / sqrt(3), each times
# sqrt(1 - gamma / (2 pi)); within 1 %.
secondary_theory() {  # secondary_theory DESIGN JSON POINT
  python3 - "$@" <<'PY'
import json, math, sys
f = json.load(open(sys.argv[1]))["fields"]
p = json.load(open(sys.argv[2]))[sys.argv[3]]
u2l = f["U1l"] * f["Unn"] / f["Uvv"]
i, a = p["id_mean"], p["alpha"]
gamma = math.acos(math.cos(a) - 2 * 2 * math.pi * f["fs"] * f["Ltf"] * i / (math.sqrt(2) * u2l)) - a
rms = i * (math.sqrt(2 / 3) if f["C"] >= 3 else 1 / math.sqrt(3)) * math.sqrt(1 - gamma / (2 * math.pi))
err = abs(p["secondary_rms_max"] - rms) / rms
print(f"{sys.argv[3]}: simulated {p['secondary_rms_max']:.3f} A, theory {rms:.3f} A, {100 * err:.2f} %")
sys.exit(0 if err < 0.01 else 1)
PY
}
check "bridge at the nominal point: the secondary's RMS current as theory says" secondary_theory d5.json j5.json nominal
check "midpoint at the lowest speed: the secondary's RMS current as theory says" \
  secondary_theory d0.json j0.json lowest_speed_full_current

# A transformer of 1 kVA (hand-edited, I2fn = 2.5 A) under the C = 5 load
# of 30 A: the secondary carries ten times its rating (24.34 A at point 1,
# the largest over the points); its row fails, the
# valves' rows still pass.
edit d5.json small.json Stp=1 I2fn=2.5
"$verify" small.json --json >small.json.out
"$verify" small.json >small.txt
check "a 1 kVA transformer: the secondary's row fails, the valves' pass" python3 -c '
import json, sys
v = json.load(open("small.json.out"))["verdict"]
sys.exit(0 if v["secondary_rms"] is False and all(v[k] for k in v if k.startswith("valve_")) else 1)'
check "a 1 kVA transformer: the verdict table says so" \
  contains small.txt "действующий ток вторичной обмотки, А  24.34         <= 2.5      не выполнено"

# Continuity at Ismin = 3 A: the boundary inductance of the method's formula,
# Lb = Ud0 sin(alpha) 0.0946 / (Ismin w), at the simulated angle and no-load
# voltage, against the loop inductance Ldr + Ldv + 2 Lt. The current's own
# minimum crosses zero within a few per cent of Lb; a current below 1 % of
# In counts as zero (the snubbers pass up to 0.13 A while the valves block),
# which moves the reported boundary to about 1.2 Lb. So 1.25 Lb is
# continuous and 0.8 Lb is not.
edit d5.json lk.json Ismin=3
"$verify" lk.json --json >lk-out.json
boundary_design() {  # boundary_design FACTOR OUT
  python3 - "$1" "$2" <<'PY'
import json, math, sys
d = json.load(open("lk.json")); f = d["fields"]
a = json.load(open("lk-out.json"))["lowest_speed_least_load"]["alpha"]
ud0 = 3 * math.sqrt(2) / math.pi * f["U1l"] * f["Unn"] / f["Uvv"]
lb = ud0 * math.sin(a) * 0.0946 / (f["Ismin"] * 2 * math.pi * f["fs"])
f["Ldrst"] = float(sys.argv[1]) * lb - f["Ldv"] - 2 * f["Ltf"]
json.dump(d, open(sys.argv[2], "w"))
PY
}
continuous() { python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1]))["lowest_speed_least_load"]["continuous"] == (sys.argv[2] == "yes") else 1)' "$@"; }
boundary_design 1.25 above.json && "$verify" above.json --json >above-out.json
check "1.25 Lb: the current at Ismin is continuous" continuous above-out.json yes
boundary_design 0.8 below.json && "$verify" below.json --json >below-out.json
check "0.8 Lb: the current at Ismin is discontinuous" continuous below-out.json no
check "0.8 Lb: the continuity verdict is false" \
  python3 -c 'import json,sys; sys.exit(json.load(open("below-out.json"))["verdict"]["continuity"] is not False)'

# A 150 V secondary cannot drive In at rated speed even at alpha = 0.
edit d5.json low.json Unn=150
"$verify" low.json --json >low.json.out
check "a secondary too low: status 0" test $? -eq 0
check "a secondary too low: the nominal point is not reached, verdict false" python3 -c '
import json, sys
d = json.load(open("low.json.out"))
n = d["nominal"]
sys.exit(0 if not n["reached"] and n["alpha"] == 0 and n["id_mean"] < 30 and d["verdict"]["nominal"] is False else 1)'
"$verify" low.json >low.txt
check "a secondary too low: said plainly" contains low.txt "точка не достигается: ток установится"
check "a secondary too low: the reason in words" contains low.txt "Uнн = 150 В даёт Ud0 = "
check "a secondary too low: the verdict table says so" contains low.txt "не выполнено"

# A midpoint converter with a secondary high enough and a smoothing reactor
# far too small: much ripple and a short time constant. Points 1 and 3 settle
# at their current; the ripple row, not "not reached", fails the design.
edit d0.json ripple.json Unn=400 Ldrst=0.003
"$verify" ripple.json --json >ripple.json.out
check "much ripple: points 1 and 3 are reached, the ripple row fails" python3 -c '
import json, sys
d = json.load(open("ripple.json.out"))
ok = all(d[k]["reached"] and abs(d[k]["id_mean"] - 30) <= 0.3 for k in ("lowest_speed_full_current", "nominal"))
sys.exit(0 if ok and d["lowest_speed_full_current"]["ripple_rms_percent"] > 5 and d["verdict"]["ripple"] is False else 1)'

# A valve threshold of 5 V counts in full: at the nominal point the bridge's
# two valves in series take 7 V more than at 1.5 V, so the angle's cosine
# rises by 7 V over Ud0 = 1.35 x 230 V.
edit d5.json threshold.json U0=5
"$verify" threshold.json --json >threshold.json.out
check "a threshold of 5 V: the nominal angle moves as the drop says" python3 -c '
import json, math, sys
a = json.load(open("j5.json"))["nominal"]["alpha"]
b = json.load(open("threshold.json.out"))["nominal"]["alpha"]
shift = math.cos(b) - math.cos(a)
sys.exit(0 if abs(shift - 7 / (1.35 * 230)) < 0.1 * 7 / (1.35 * 230) else 1)'

# A leakage ten times the design's: the nominal point is out of reach, and
# the current it is said to settle at is one the load loop keeps: the
# converter's mean voltage is the EMF and the load's drop at that current.
edit d5.json leaky.json Ltf=0.0137
"$verify" leaky.json --json >leaky.json.out
check "a leakage ten times: the current said is one the load keeps" python3 -c '
import json, sys
f = json.load(open("d5.json"))["fields"]
n = json.load(open("leaky.json.out"))["nominal"]
kept = n["emf"] + (f["Rdrst"] + f["Rdv"]) * n["id_mean"]
sys.exit(0 if not n["reached"] and n["id_mean"] > 3 and abs(n["ud_mean"] - kept) < 0.02 * kept else 1)'

# A network below the transformer's rated high voltage: named with Uнн.
edit d5.json network.json U1l=220
"$verify" network.json >network.txt
check "a network below the primary's rating: the reason names it" \
  contains network.txt "Uнн = 230 В при U1л = 220 В и Uвв = 380 В даёт Ud0 = 179.8 В, нужно"

# Design files that cannot be checked: status 2, one line naming the fault.
printf '{"format": "tpd-design", "version": 1, "fields": {' >cut.json
printf '{"format": "tpd-report", "version": 1, "fields": {}}' >other.json
sed 's/"version": 1/"version": 2/' d5.json >v2.json
edit d5.json nofield.json Ldrst=delete
edit d5.json zero.json Ldv=0
edit d5.json negative.json Ltf=-0.001
refused() {  # refused FILE MESSAGE
  "$verify" "$1" >out.txt 2>err.txt
  local status=$?
  [ $status -eq 2 ] && [ "$(wc -l <err.txt)" -eq 1 ] && grep -qF -- "$2" err.txt && [ ! -s out.txt ] ||
    { echo "status $status: $(cat err.txt)"; return 1; }
}
check "a missing design file" refused none.json "none.json: No such file or directory"
check "a malformed design file" refused cut.json "cut.json: not a JSON document"
check "a file of another format" refused other.json 'not a design file'
check "a design file of another version" refused v2.json "design file version 2"
check "a missing field" refused nofield.json 'field "Ldrst" is missing'
check "a zero inductance" refused zero.json 'field "Ldv" must be above zero'
check "a negative inductance" refused negative.json 'field "Ltf" must be above zero'
mkfifo fifo.json
check "a FIFO, not waited for" refused fifo.json "fifo.json: not a regular file"
check "a device" refused /dev/null "/dev/null: not a regular file"

# tpd --verify: after the variant the points' text, a key, the verdict
# table, a key, the current picture (the text rendering in stream mode), a
# key, the repeat question.
keys5="$here/../testdata/variant-c5.keys"
{ head -c -4 "$keys5"; printf 'kkk2\n2\n'; } >verify.keys
mkdir tmp
TMPDIR=$PWD/tmp timeout 60 "$tpd" --verify <verify.keys >verify.txt 2>&1
check "tpd --verify: the variant ends with status 0" test $? -eq 0
check "tpd --verify: the verdict table follows the end of the variant" \
  contains verify.txt $'        ВАРИАНТ РАСЧЕТА ОКОНЧЕН\nИдет проверка моделированием…\nПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ, схема C = 5'
check "tpd --verify: the verdicts" contains verify.txt "ток Iн при Wн, А                      30            30±0.3      выполнено"
check "tpd --verify: then the current picture" contains verify.txt "Ток якоря,А, 0...40 мс. Wмин, Iн"
check "tpd --verify: then the repeat question" python3 -c '
import sys
t = open("verify.txt").read()
sys.exit(0 if t.index("Ток якоря,А") < t.index("Желаете повторить расчет (1),нет(2)") else 1)'
check "tpd --verify: the temporary design file is removed" test -z "$(ls -A tmp)"
timeout 60 "$tpd" --verify --design kept.json <verify.keys >/dev/null 2>&1
check "tpd --verify --design: the named design file stays" test -s kept.json
# A design the check cannot simulate (a least load current of 0 A, which the
# dialogue takes as typed): one line, and the dialogue goes on.
sed '17s/.*/0/' "$keys5" >zero.keys
timeout 60 "$tpd" --verify <zero.keys >zero.txt 2>&1
check "tpd --verify, a check that cannot run: status 0" test $? -eq 0
check "tpd --verify, a check that cannot run: one line, then the repeat question" contains zero.txt \
  $'ОКОНЧЕН\nИдет проверка моделированием…\nпроверка моделированием невозможна: поле "Ismin" должно быть больше нуля, а оно равно 0\nЖелаете повторить'
# Without a smoothing reactor (its Lдр is negative here, so the dialogue
# accepts 0 H) the check simulates the armature and the leakage alone.
{ head -c -16 "$keys5"; printf '0\n0\n30\nkkk2\n2\n'; } >noreactor.keys
timeout 60 "$tpd" --verify <noreactor.keys >noreactor.txt 2>&1
check "tpd --verify without a smoothing reactor: status 0" test $? -eq 0
check "tpd --verify without a smoothing reactor: the rated point is reached" grep -qE \
  '^ток Iн при Wн, А +[0-9.]+ +30±0.3 +выполнено$' noreactor.txt
# The method's Lпр allows it, but the simulated first harmonic is above 5 %.
check "tpd --verify without a smoothing reactor: the ripple is judged" grep -qE \
  '^1-я гармоника тока при Wмин, % +[0-9.]+ +<= 5 +не выполнено$' noreactor.txt
# The check runs in tpd-verify beside tpd: without it, one line, and the
# dialogue goes on.
mkdir alone
cp "$tpd" alone/tpd
timeout 60 alone/tpd --verify <"$keys5" >alone.txt 2>&1
check "tpd --verify without tpd-verify: status 0" test $? -eq 0
check "tpd --verify without tpd-verify: one line, then the repeat question" contains alone.txt \
  $'ОКОНЧЕН\nИдет проверка моделированием…\nпроверка моделированием не удалась: '"$PWD/alone/tpd-verify: No such file or directory"$'\nЖелаете повторить'

# tpd --verify in a real terminal: the table, a key, the picture, a key, the
# repeat question; Ctrl-C there still ends the program as before (the
# simulator keeps to its own signal handlers).
printf '#!/bin/sh\nexec "%s" --verify\n' "$tpd" >tpd-verify-mode
chmod +x tpd-verify-mode
plain_tpd=$tpd
tpd=$PWD/tpd-verify-mode
if command -v tmux >/dev/null && tmux_start; then
  wait_for " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д" >/dev/null
  head -c -4 "$keys5" | python3 -c '
import subprocess, sys
for ch in sys.stdin.read():
    args = ["Enter"] if ch == "\n" else ["-l", ch]
    subprocess.run(["tmux", "-L", sys.argv[1], "send-keys", "-t", "t"] + args, check=True)' "$sock"
  check "terminal --verify: the points' text from its heading" wait_for "ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ, схема C = 5"
  check "terminal --verify: the points' text to the model's limits" wait_for "   - при совместном управлении угол между 30 и 150 градусами."
  keys k
  check "terminal --verify: the verdict table" wait_for "ток Iн при Wн, А                      30            30±0.3      выполнено"
  keys k
  check "terminal --verify: the current picture" wait_for "Ток якоря,А, 0...40 мс. Wмин, Iн"
  keys k
  check "terminal --verify: the repeat question" wait_for "Желаете повторить расчет (1),нет(2)"
  keys C-c
  check_interrupted "terminal --verify: "
  tmux_stop
else
  check "tmux starts tpd --verify" false
fi
tpd=$plain_tpd

# A simulation that does not finish in its time is stopped: status 1.
timeout 30 "$verify" d7.json --time-limit 0.001 >out.txt 2>err.txt
check "an analysis over its time limit: status 1" test $? -eq 1
check "an analysis over its time limit: said so" contains err.txt "did not finish within"
finish
