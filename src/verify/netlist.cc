#include "verify/netlist.h"

#include "verify/figure_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kThermalVoltage = 0.025865;  // kT/q at the simulator's 27 C
constexpr double kValveN = 2;                 // emission coefficient of the valve diode
// ngspice raises a diode's saturation current below 1e-28 to that; a
// threshold that would need a smaller one gets a larger emission
// coefficient instead, so that the drop at the rated current stays U0.
constexpr double kSmallestIs = 1e-20;
// Gate pulses are wide: a quarter period, more than the 60 degrees after which
// the partner of a bridge valve is fired, and short enough to be over before
// the valve is forward biased again at the largest inverter angle.
constexpr double kPulseWidth = kPi / 2;
constexpr double kGateEdge = 1e-6;  // s
// The second star point of the cross circuit is held near ground by this
// much only, so that the two secondaries float against each other.
constexpr double kFloatingNeutralR = 1e6;  // ohm
constexpr double kSenseR = 1e-3;           // ohm

// How a vector is asked for in .save and in the control block.
std::string saved(const std::string& n) {
  if (n[0] == '@') return n;
  if (n.find('#') != std::string::npos) return "i(" + n.substr(0, n.find('#')) + ")";
  return "v(" + n + ")";
}

std::string num(double v) { return figure(v, 9); }

const char* const kPhases = "abc";

// Each equalizing coil holds half its loop's resistance.
double coilR(const Circuit& c) { return std::max(c.equalizingR / 2, 1e-6); }

// The valve groups as named in the netlist: converter, group, cathode group?
struct Group {
  const char* name;
  bool cathodeGroup;
  bool reverse;
};

// Which groups each circuit simulates, the node of each group's common end,
// and the supply each takes.
struct Layout {
  std::vector<Group> groups;
};

Layout layout(const Circuit& c) {
  Layout l;
  l.groups.push_back({"tf", true, false});
  if (c.bridge) l.groups.push_back({"tr", false, false});
  if (c.jointControl) {
    if (c.bridge) l.groups.push_back({"rf", true, true});
    l.groups.push_back({"rr", false, true});
  }
  return l;
}

std::string groupNode(const Group& g) { return std::string(g.reverse ? "r" : "f") + (g.cathodeGroup ? "k" : "a"); }
std::string supplySet(const Circuit& c, const Group& g) { return c.twoSecondaries && g.reverse ? "q" : "p"; }

class Writer {
 public:
  Writer(const Circuit& c, std::string& out) : c_(c), out_(out) {}

  void line(const std::string& text) { out_ += text + "\n"; }

  // Three phase EMFs (star) behind R and L per phase, valve-side nodes
  // <set>a, <set>b, <set>c. Phase a starts with the current `i0` toward the
  // valves; a bridge returns it through phase b. The phase angle follows the
  // parameter alpha: t = 0 is 45 degrees after the natural commutation
  // point of phase a, whatever the angle.
  void supply(const std::string& set, const std::string& neutral, bool carries) {
    const double shift[] = {0, -2 * kPi / 3, 2 * kPi / 3};
    for (int p = 0; p < 3; ++p) {
      std::string n = set + kPhases[p];
      std::string deg = "{(alpha+" + num(kPi / 4) + ")*" + num(180 / kPi) + (shift[p] < 0 ? "-" : "+") +
                        num(std::abs(shift[p]) * 180 / kPi) + "}";
      line("V" + n + " s" + n + " " + neutral + " sin(0 " + num(c_.phasePeak) + " " + num(c_.fs) + " 0 0 " + deg + ")");
      line("R" + n + " s" + n + " r" + n + " " + num(c_.sourceR));
      std::string ic = !carries || p == 2 ? "0" : p == 0 ? "{i0}" : c_.bridge ? "{-i0}" : "0";
      line("L" + n + " r" + n + " " + n + " " + num(c_.sourceL) + " ic=" + ic);
    }
  }

  // One valve group of three: the cathode group (anodes on the phases, the
  // cathodes joined at the group node) or the anode group (the other way
  // round). The valve of phase k fires alpha after its natural commutation
  // point; the reverse converter at pi - alpha.
  void group(const Group& g, const std::string& set) {
    const double natural = g.cathodeGroup ? kPi / 6 : 7 * kPi / 6;
    const double w = 2 * kPi * c_.fs, period = 1 / c_.fs;
    const std::string common = groupNode(g);
    for (int p = 0; p < 3; ++p) {
      std::string phaseNode = set + kPhases[p];
      std::string v = std::string(g.name) + kPhases[p];
      std::string gate = "g" + v;
      if (g.cathodeGroup)
        line("X" + v + " " + phaseNode + " " + common + " " + gate + " valve");
      else
        line("X" + v + " " + common + " " + phaseNode + " " + gate + " valve");
      // The firing instant after t = 0 as an angle in [0, 2 pi).
      const double fixed = natural + p * 2 * kPi / 3 - kPi / 4;
      if (!g.reverse) {
        double fire = std::fmod(fixed, 2 * kPi);
        if (fire < 0) fire += 2 * kPi;
        pulse(gate, num(fire), fire + kPulseWidth > 2 * kPi ? "1" : "0", w, period);
      } else {
        // fixed + (pi - alpha) - alpha, reduced to a period.
        std::string x = "(" + num(fixed + kPi) + "-2*alpha)";
        line(".param f" + v + "={" + x + "-" + num(2 * kPi) + "*floor(" + x + "/" + num(2 * kPi) + ")}");
        line(".param w" + v + "={f" + v + "+" + num(kPulseWidth) + ">" + num(2 * kPi) + " ? 1 : 0}");
        pulse(gate, "f" + v, "w" + v, w, period);
      }
    }
  }

  // A gate pulse of a quarter period from the angle `fire` (a number or a
  // parameter); `wraps` (1 or 0) says that it began before t = 0 and is on
  // at the start.
  void pulse(const std::string& gate, const std::string& fire, const std::string& wraps, double w, double period) {
    const std::string on = "(" + fire + "+" + num(kPulseWidth - 2 * kPi) + ")/" + num(w);
    const std::string off = "(" + num(2 * kPi - kPulseWidth) + ")/" + num(w) + "-" + num(2 * kGateEdge);
    const std::string start = fire + "/" + num(w), width = num(kPulseWidth / w - 2 * kGateEdge);
    if (wraps == "1" || wraps == "0") {
      // Numbers: the pulse written out.
      double f = std::stod(fire);
      if (wraps == "1")
        line("V" + gate + " " + gate + " 0 pulse(1 0 " + num((f + kPulseWidth - 2 * kPi) / w) + " " + num(kGateEdge) +
             " " + num(kGateEdge) + " " + num((2 * kPi - kPulseWidth) / w - 2 * kGateEdge) + " " + num(period) + ")");
      else
        line("V" + gate + " " + gate + " 0 pulse(0 1 " + num(f / w) + " " + num(kGateEdge) + " " + num(kGateEdge) +
             " " + width + " " + num(period) + ")");
      return;
    }
    line("V" + gate + " " + gate + " 0 pulse({" + wraps + "} {1-" + wraps + "} {" + wraps + " ? " + on + " : " +
         start + "} " + num(kGateEdge) + " " + num(kGateEdge) + " {" + wraps + " ? " + off + " : " + width + "} " +
         num(period) + ")");
  }

  // One equalizing coil from `a` to `b`: half the reactor of its loop. The
  // coil that carries the load current is taken as saturated (its
  // resistance only) when the reactor saturates.
  void coil(const std::string& name, const std::string& a, const std::string& b, bool loaded, bool startsLoaded) {
    const double r = coilR(c_);
    if (loaded && c_.equalizingSaturates) {
      line("R" + name + " " + a + " " + b + " " + num(r));
      return;
    }
    line("R" + name + " " + a + " m" + name + " " + num(r));
    line("L" + name + " m" + name + " " + b + " " + num(c_.equalizingL / 2) + " ic=" + (startsLoaded ? "{i0}" : "0"));
  }

  // A terminal's current is read from a resistor of a milliohm: a zero-volt
  // source there, beside the start currents of the inductances, stops the
  // analysis at its first step.
  void sense(const std::string& name, const std::string& a, const std::string& b) {
    line("R" + name + " " + a + " " + b + " " + num(kSenseR));
  }

 private:
  const Circuit& c_;
  std::string& out_;
};

}  // namespace

std::vector<std::string> PointVectors::all() const {
  std::vector<std::string> names;
  auto add = [&](const std::string& n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  add(terminalPlus);
  add(terminalMinus);
  add(armatureCurrent);
  for (const std::string& n : equalizingLoops) add(n);
  for (const ConverterVectors& cv : converters) {
    add(cv.plusCurrent);
    add(cv.minusCurrent);
    add(cv.plusNode);
    add(cv.minusNode);
  }
  for (const ValveVectors& v : valves) {
    add(v.current);
    add(v.anode);
    add(v.cathode);
  }
  add(floatingNeutral);
  for (const std::string& n : phaseCurrents) add(n);
  return names;
}

// The nodes: forward cathode group fk, forward anode group fa, reverse ones
// rk and ra; the load from j to b (b is ground in a midpoint circuit).
// Sense resistors: rfp/rfm in the forward converter's plus/minus lead,
// rrp/rrm in the reverse converter's; the source vid in the armature.
PointVectors pointVectors(const Circuit& c, int) {
  PointVectors v;
  v.terminalPlus = "fk";
  v.terminalMinus = c.bridge ? "fa" : "";
  // As the leads are drawn below: the forward plus lead holds Lур1 in
  // C = 1, 6 and 7, the minus lead Lур2 in C = 7; a midpoint converter
  // returns through the neutral, no lead of its own.
  v.plusLeadR = kSenseR + (c.jointControl ? coilR(c) : 0);
  v.minusLeadR = c.bridge ? kSenseR + (c.code == 7 ? coilR(c) : 0) : 0;
  v.armatureCurrent = "vid#branch";
  v.converters.push_back({"forward", "@rfp[i]", c.bridge ? "@rfm[i]" : "", "fk", c.bridge ? "fa" : ""});
  if (c.jointControl) {
    if (c.bridge)
      v.converters.push_back({"reverse", "@rrp[i]", "@rrm[i]", "rk", "ra"});
    else
      v.converters.push_back({"reverse", "@rrp[i]", "", "ra", ""});
    // C = 1 and 6 have one equalizing loop; C = 7 two: forward cathodes to
    // the reverse anodes through j, reverse cathodes to the forward anodes
    // through b.
    if (c.code == 7)
      v.equalizingLoops = {"@rrm[i]", "@rrp[i]"};
    else
      v.equalizingLoops = {"@rrp[i]"};
    v.equalizingCurrent = v.equalizingLoops.front();
  }
  for (const Group& g : layout(c).groups)
    for (int p = 0; p < 3; ++p) {
      std::string phase = supplySet(c, g) + kPhases[p];
      std::string common = groupNode(g);
      v.valves.push_back({std::string("v.x") + g.name + kPhases[p] + ".vs#branch", g.cathodeGroup ? phase : common,
                          g.cathodeGroup ? common : phase});
    }
  if (c.twoSecondaries) v.floatingNeutral = "nq";
  if (c.transformer)
    for (char set : std::string(c.twoSecondaries ? "pq" : "p"))
      for (int p = 0; p < 3; ++p) v.phaseCurrents.push_back(std::string("l") + set + kPhases[p] + "#branch");
  return v;
}

std::string buildNetlist(const Circuit& c, std::span<const OperatingPoint> points,
                         const SimulationWindow& window, bool withControl) {
  std::string out;
  Writer w(c, out);
  const OperatingPoint first = points.empty() ? OperatingPoint{} : points.front();
  w.line("* tpd: power circuit C = " + std::to_string(c.code) + ", " + (c.bridge ? "six-pulse bridge" : "three-pulse midpoint") +
         (c.jointControl ? ", two converters with joint control" : "") + ", " +
         std::to_string(points.size()) + " operating point(s)");
  w.line("* operating point 1: alpha " + num(first.alpha) + " rad, EMF " + num(first.emf) + " V");
  w.line(".param alpha=" + num(first.alpha) + " emf=" + num(first.emf) + " i0=" + num(first.current0));
  // The thyristor: a gate switch and a holding switch in series with a
  // diode whose forward drop is U0 at the rated current plus the slope
  // resistance; an RC snubber across it, its resistance high enough that
  // a notch's charge of the snubbers stays below an equalizing current of a
  // few tenths of an ampere. The holding switch follows the valve's current
  // through a lag of 20 us (node hm, one volt per ampere), so that a dip of
  // a few microseconds does not turn the valve off with an equalizing
  // coil's current still in it (that current would ring in the snubbers at
  // a kilovolt). The junction capacitance of the diode smooths the turn-off
  // at current zero.
  w.line(".subckt valve an k g");
  w.line("Vs an x 0");
  w.line("Sg x y g 0 gate");
  w.line("Fh 0 hm Vs 1");
  w.line("Rh hm 0 1");
  w.line("Ch hm 0 20u");
  w.line("Sh x y hm 0 hold");
  w.line("D y k valve");
  w.line("Rsn an sn 1k");
  w.line("Csn sn k 0.1u");
  w.line(".ends valve");
  w.line(".model gate sw vt=0.5 vh=0.2 ron=1m roff=1meg");
  w.line(".model hold sw vt=0.05 vh=0.025 ron=1m roff=1meg");
  double emission = kValveN, is = c.In * std::exp(-c.valveU0 / (kValveN * kThermalVoltage));
  if (!(is >= kSmallestIs)) {
    is = kSmallestIs;
    emission = c.valveU0 / (kThermalVoltage * std::log(c.In / kSmallestIs));
  }
  w.line(".model valve d is=" + num(is) + " n=" + num(emission) + " rs=" + num(std::max(c.valveR, 1e-6)) +
         " cjo=10n");

  w.supply("p", "0", true);
  if (c.twoSecondaries) {
    w.supply("q", "nq", false);
    w.line("Rnq nq 0 " + num(kFloatingNeutralR));
  }
  for (const Group& g : layout(c).groups) w.group(g, supplySet(c, g));

  // The leads from the groups to the load terminals j and b, with their
  // sense sources and equalizing coils, as each schematic draws them.
  switch (c.code) {
    case 0: case 2:
      w.sense("fp", "fk", "j");
      break;
    case 3: case 4: case 5: case 8:
      w.sense("fp", "fk", "j");
      w.sense("fm", "b", "fa");
      break;
    case 1:  // Lур1 and Lур2 either side of the load tap
      w.sense("fp", "fk", "u1");
      w.coil("ur1", "u1", "j", true, true);
      w.coil("ur2", "j", "u2", false, false);
      w.sense("rp", "u2", "ra");
      break;
    case 6:  // Lур1 in the forward plus lead, Lур2 in the reverse minus lead
      w.sense("fp", "fk", "u1");
      w.coil("ur1", "u1", "j", true, true);
      w.sense("fm", "b", "fa");
      w.sense("rp", "rk", "b");
      w.coil("ur2", "j", "u2", false, false);
      w.sense("rm", "u2", "ra");
      break;
    default:  // 7: one coil in each lead of each bridge
      w.sense("fp", "fk", "u1");
      w.coil("ur1", "u1", "j", true, true);
      w.coil("ur2", "b", "u2", true, true);
      w.sense("fm", "u2", "fa");
      w.sense("rp", "rk", "u3");
      w.coil("ur3", "u3", "b", false, false);
      w.coil("ur4", "j", "u4", false, false);
      w.sense("rm", "u4", "ra");
      break;
  }
  const std::string b = c.bridge ? "b" : "0";
  // Smoothing reactor, armature, back EMF; the sense source reads the current.
  // Without a reactor its place is a wire (ngspice takes no inductor of 0 H).
  w.line(c.reactorL > 0 ? "Ldr j d " + num(c.reactorL) + " ic={i0}" : "Vdr j d 0");
  w.line("Rdr d e " + num(std::max(c.reactorR, 1e-6)));
  w.line("Lm e f " + num(c.armatureL) + " ic={i0}");
  w.line("Rm f h " + num(c.armatureR));
  w.line("Vid h k 0");
  w.line("Vemf k " + b + " {emf}");

  const double period = 1 / c.fs;
  // A breakpoint at the start of the measurement, so that the window begins
  // on a time point and every way of averaging over it agrees.
  w.line("Vmark mark 0 pulse(0 1 " + num(window.start(c)) + " 10u 10u " + num(period) + " " + num(2 * window.stop(c)) + ")");
  w.line("Rmark mark 0 1k");
  w.line(".options method=gear");
  PointVectors v = pointVectors(c);
  std::string save = ".save";
  for (const std::string& n : v.all()) save += " " + saved(n);
  w.line(save);
  const std::string tran = "tran " + num(period / 1000) + " " + num(window.stop(c)) + " 0 " + num(period / 400) + " uic";
  w.line("." + tran);
  if (withControl) {
    // The same figures as tpd-verify prints, from the same waveforms, each
    // point an analysis of its own.
    std::string from = " from=" + num(window.start(c)) + " to=" + num(window.stop(c));
    double span = window.stop(c) - window.start(c);
    double harmonic = 2 * kPi * c.fs * c.pulses;
    w.line(".control");
    int k = 0;
    for (const OperatingPoint& p : points) {
      std::string s = std::to_string(++k);
      if (k > 1) {
        w.line("alterparam alpha=" + num(p.alpha));
        w.line("alterparam emf=" + num(p.emf));
        w.line("alterparam i0=" + num(p.current0));
        w.line("reset");
      }
      w.line(tran);
      std::string ud = "v(" + v.terminalPlus + ")" + (v.terminalMinus.empty() ? "" : "-v(" + v.terminalMinus + ")");
      w.line("let ud = " + ud);
      w.line("meas tran ud_mean avg ud" + from);
      w.line("meas tran id_mean avg i(vid)" + from);
      w.line("let hc = (i(vid)-id_mean)*cos(" + num(harmonic) + "*time)");
      w.line("let hs = (i(vid)-id_mean)*sin(" + num(harmonic) + "*time)");
      w.line("meas tran id_min min i(vid)" + from);
      w.line("meas tran id_max max i(vid)" + from);
      w.line("meas tran hc_i integ hc" + from);
      w.line("meas tran hs_i integ hs" + from);
      w.line("let ripple_rms_percent = sqrt(hc_i^2+hs_i^2)*2/" + num(span) + "/sqrt(2)/" + num(c.In) + "*100");
      w.line("let ripple_pp = id_max-id_min");
      std::vector<std::string> echoes;
      for (const ConverterVectors& cv : v.converters) {
        w.line("meas tran " + cv.name + "_plus avg " + saved(cv.plusCurrent) + from);
        std::string echo = "echo tpd point " + s + " " + cv.name + "_plus $&" + cv.name + "_plus";
        if (!cv.minusCurrent.empty()) {
          w.line("meas tran " + cv.name + "_minus avg " + saved(cv.minusCurrent) + from);
          echo += " " + cv.name + "_minus $&" + cv.name + "_minus";
        }
        echoes.push_back(echo);
      }
      // The current this point settles to, as the check reckons it: what the
      // loop's inductances take of the working converter's mean voltage
      // drives the current on through the loop's whole resistance.
      const std::string& working = v.converters.front().name;
      std::string leads = num(v.plusLeadR) + "*" + working + "_plus";
      if (!v.converters.front().minusCurrent.empty()) leads += "+" + num(v.minusLeadR) + "*" + working + "_minus";
      w.line("let id_steady = id_mean+(ud_mean-" + num(p.emf) + "-" + num(c.loadR()) + "*id_mean-(" + leads + "))/" +
             num(c.loadR() + v.plusLeadR + v.minusLeadR + c.converterR()));
      w.line("echo tpd point " + s + " ud_mean $&ud_mean id_mean $&id_mean id_min $&id_min ripple_rms_percent "
             "$&ripple_rms_percent ripple_pp $&ripple_pp id_steady $&id_steady");
      for (const std::string& echo : echoes) w.line(echo);
      if (!v.floatingNeutral.empty()) {
        // The current of the second star point's 1 MOhm to ground.
        w.line("let neutral = abs(v(" + v.floatingNeutral + "))/" + num(kFloatingNeutralR));
        w.line("meas tran neutral_current max neutral from=0 to=" + num(window.stop(c)));
        w.line("echo tpd point " + s + " neutral_current $&neutral_current");
      }
      // Each valve's stresses, named by its instance: mean, RMS and peak
      // current, the largest forward and reverse voltage, the loss.
      for (const ValveVectors& valve : v.valves) {
        const std::string i = saved(valve.current);
        const std::string name = valve.current.substr(3, valve.current.find('.', 3) - 3);  // v.xNAME.vs#branch
        w.line("let valve_i2 = " + i + "^2");
        w.line("let valve_u = v(" + valve.anode + ")-v(" + valve.cathode + ")");
        w.line("meas tran valve_mean avg " + i + from);
        w.line("meas tran valve_square avg valve_i2" + from);
        w.line("meas tran valve_peak max " + i + from);
        w.line("meas tran valve_forward max valve_u" + from);
        w.line("meas tran valve_low min valve_u" + from);
        w.line("let valve_rms = sqrt(valve_square)");
        w.line("let valve_reverse = -valve_low");
        w.line("let valve_loss = " + num(c.valveU0) + "*valve_mean+" + num(c.valveR) + "*valve_square");
        w.line("echo tpd point " + s + " valve_mean_" + name + " $&valve_mean valve_rms_" + name +
               " $&valve_rms valve_peak_" + name + " $&valve_peak valve_reverse_" + name +
               " $&valve_reverse valve_forward_" + name + " $&valve_forward valve_loss_" + name + " $&valve_loss");
      }
      // Each secondary phase winding's RMS current, the circulating
      // current of joint control in it too.
      for (const std::string& phase : v.phaseCurrents) {
        const std::string name = phase.substr(1, phase.find('#') - 1);  // lpa#branch
        w.line("let phase_i2 = " + saved(phase) + "^2");
        w.line("meas tran phase_square avg phase_i2" + from);
        w.line("let phase_rms = sqrt(phase_square)");
        w.line("echo tpd point " + s + " secondary_rms_" + name + " $&phase_rms");
      }
      int loop = 0;
      for (const std::string& n : v.equalizingLoops) {
        std::string name = "iur_loop" + std::to_string(++loop);
        w.line("meas tran " + name + " avg " + saved(n) + from);
        w.line("echo tpd point " + s + " " + name + " $&" + name);
      }
    }
    // ngspice -b ends with status 0; an interactive ngspice stays open.
    w.line("if $?batchmode");
    w.line("  quit 0");
    w.line("end");
    w.line(".endc");
  }
  w.line(".end");
  return out;
}

}  // namespace tpd
