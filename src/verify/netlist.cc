#include "verify/netlist.h"

#include "verify/figure_format.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kThermalVoltage = 0.025865;  // kT/q at the simulator's 27 C
constexpr double kValveN = 2;                 // emission coefficient of the valve diode
// Gate pulses are wide: a quarter period, more than the 60 degrees after which
// the partner of a bridge valve is fired, and short enough to be over before
// the valve is forward biased again at the largest inverter angle.
constexpr double kPulseWidth = kPi / 2;
constexpr double kGateEdge = 1e-6;  // s

std::string num(double v) { return figure(v, 9); }

class Writer {
 public:
  Writer(const Circuit& c, std::string& out) : c_(c), out_(out) {}

  void line(const std::string& text) { out_ += text + "\n"; }

  // Three phase EMFs (star, neutral at ground) behind R and L per phase,
  // valve-side nodes <set>a, <set>b, <set>c. The phase currents start as
  // `ia`, `ib`, `ic` (toward the valves).
  void supply(const std::string& set, double theta0, double ia, double ib, double ic) {
    const char* phases = "abc";
    const double shift[] = {0, -2 * kPi / 3, 2 * kPi / 3};
    const double start[] = {ia, ib, ic};
    for (int p = 0; p < 3; ++p) {
      std::string ph(1, phases[p]);
      std::string n = set + ph;
      double deg = (theta0 + shift[p]) * 180 / kPi;
      line("V" + n + " s" + n + " 0 sin(0 " + num(c_.phasePeak) + " " + num(c_.fs) + " 0 0 " + num(deg) + ")");
      line("R" + n + " s" + n + " r" + n + " " + num(c_.sourceR));
      line("L" + n + " r" + n + " " + n + " " + num(c_.sourceL) + " ic=" + num(start[p]));
    }
  }

  // One valve group of three: the cathode group (anodes on the phases, the
  // cathodes joined at `common`) or the anode group (the other way round).
  // Valve of phase k fires alpha after its natural commutation point.
  void group(const std::string& name, const std::string& set, const std::string& common, bool cathodeGroup,
             double alpha, double theta0) {
    const char* phases = "abc";
    double natural = cathodeGroup ? kPi / 6 : 7 * kPi / 6;
    double w = 2 * kPi * c_.fs;
    double period = 1 / c_.fs;
    for (int p = 0; p < 3; ++p) {
      std::string phaseNode = set + std::string(1, phases[p]);
      std::string v = name + std::string(1, phases[p]);
      std::string gate = "g" + v;
      if (cathodeGroup)
        line("X" + v + " " + phaseNode + " " + common + " " + gate + " valve");
      else
        line("X" + v + " " + common + " " + phaseNode + " " + gate + " valve");
      double fire = std::fmod(natural + alpha + p * 2 * kPi / 3 - theta0, 2 * kPi);
      if (fire < 0) fire += 2 * kPi;
      // A pulse that began before the start is on at t = 0.
      if (fire + kPulseWidth > 2 * kPi)
        line("V" + gate + " " + gate + " 0 pulse(1 0 " + num((fire + kPulseWidth - 2 * kPi) / w) + " " +
             num(kGateEdge) + " " + num(kGateEdge) + " " + num((2 * kPi - kPulseWidth) / w - 2 * kGateEdge) +
             " " + num(period) + ")");
      else
        line("V" + gate + " " + gate + " 0 pulse(0 1 " + num(fire / w) + " " + num(kGateEdge) + " " +
             num(kGateEdge) + " " + num(kPulseWidth / w - 2 * kGateEdge) + " " + num(period) + ")");
    }
  }

  // An equalizing reactor from `a` to `b`; the one that carries the load
  // current is taken as saturated (its resistance only) when it saturates.
  void equalizingReactor(const std::string& name, const std::string& a, const std::string& b, bool loaded,
                         double current0) {
    if (loaded && c_.equalizingSaturates) {
      line("R" + name + " " + a + " " + b + " " + num(std::max(c_.equalizingR, 1e-6)));
      return;
    }
    line("R" + name + " " + a + " m" + name + " " + num(std::max(c_.equalizingR, 1e-6)));
    line("L" + name + " m" + name + " " + b + " " + num(c_.equalizingL) + " ic=" + num(current0));
  }

 private:
  const Circuit& c_;
  std::string& out_;
};

}  // namespace

PointVectors pointVectors(const Circuit& c, int k) {
  std::string s = std::to_string(k);
  PointVectors v;
  v.terminalPlus = "j" + s;
  v.terminalMinus = c.bridge ? "b" + s : "";
  v.armatureCurrent = "vid" + s + "#branch";
  if (c.jointControl) v.equalizingCurrent = "vir" + s + "#branch";
  return v;
}

std::string buildNetlist(const Circuit& c, std::span<const OperatingPoint> points,
                         const SimulationWindow& window, bool withControl) {
  std::string out;
  Writer w(c, out);
  w.line("* tpd: power circuit C = " + std::to_string(c.code) + ", " + (c.bridge ? "six-pulse bridge" : "three-pulse midpoint") +
         (c.jointControl ? ", two converters with joint control" : "") + ", " +
         std::to_string(points.size()) + " operating point(s)");
  // The thyristor: a gate switch and a holding switch (on while the valve
  // carries current) in series with a diode whose forward drop is U0 at the
  // rated current plus the slope resistance; an RC snubber across it. The
  // junction capacitance of the diode smooths the turn-off at current zero.
  w.line(".subckt valve an k g");
  w.line("Vs an x 0");
  w.line("Sg x y g 0 gate");
  w.line("Wh x y Vs hold");
  w.line("D y k valve");
  w.line("Rsn an sn 100");
  w.line("Csn sn k 0.1u");
  w.line(".ends valve");
  w.line(".model gate sw vt=0.5 vh=0.2 ron=1m roff=1meg");
  w.line(".model hold csw it=0.05 ih=0.025 ron=1m roff=1meg");
  double is = c.In * std::exp(-c.valveU0 / (kValveN * kThermalVoltage));
  w.line(".model valve d is=" + num(is) + " n=" + num(kValveN) + " rs=" + num(std::max(c.valveR, 1e-6)) +
         " cjo=10n");

  const double period = 1 / c.fs;
  int k = 0;
  for (const OperatingPoint& p : points) {
    ++k;
    std::string s = std::to_string(k);
    double i0 = p.current0;
    double alphaR = kPi - p.alpha;
    // t = 0 is 45 degrees after the natural commutation point of phase a:
    // phase a carries the current (a bridge returns it through phase b).
    double theta0 = p.alpha + kPi / 4;
    w.line("* operating point " + s + ": alpha " + num(p.alpha) + " rad, EMF " + num(p.emf) + " V");
    std::string ph = "p" + s;       // valve-side phase nodes of the working converter
    std::string ph2 = c.twoSecondaries ? "q" + s : ph;
    w.supply(ph, theta0, i0, c.bridge ? -i0 : 0, 0);
    if (c.twoSecondaries) w.supply(ph2, theta0, 0, 0, 0);

    std::string j = "j" + s;  // converter terminal toward the smoothing reactor
    std::string b = c.bridge ? "b" + s : "0";  // the other terminal
    switch (c.code) {
      case 0: case 2:
        w.group("tf" + s, ph, j, true, p.alpha, theta0);
        break;
      case 3: case 4: case 5: case 8:
        w.group("tf" + s, ph, j, true, p.alpha, theta0);
        w.group("tr" + s, ph, b, false, p.alpha, theta0);
        break;
      case 1:
        w.group("tf" + s, ph, "pf" + s, true, p.alpha, theta0);
        w.equalizingReactor("ur1_" + s, "pf" + s, j, true, i0);
        w.equalizingReactor("ur2_" + s, j, "ir" + s, false, 0);
        w.line("Vir" + s + " ir" + s + " nr" + s + " 0");
        w.group("rr" + s, ph2, "nr" + s, false, alphaR, theta0);
        break;
      default:  // 6, 7: two bridges, the reverse one from j through its own reactor to b
        w.group("tf" + s, ph, j, true, p.alpha, theta0);
        w.group("tr" + s, ph, "nf" + s, false, p.alpha, theta0);
        w.equalizingReactor("ur1_" + s, b, "nf" + s, true, i0);
        w.group("rf" + s, ph2, "pr" + s, true, alphaR, theta0);
        w.group("rr" + s, ph2, j, false, alphaR, theta0);
        w.line("Vir" + s + " pr" + s + " ir" + s + " 0");
        w.equalizingReactor("ur2_" + s, "ir" + s, b, false, 0);
        break;
    }
    // Smoothing reactor, armature, back EMF; the sense source reads the current.
    w.line("Ldr" + s + " " + j + " d" + s + " " + num(c.reactorL) + " ic=" + num(i0));
    w.line("Rdr" + s + " d" + s + " e" + s + " " + num(std::max(c.reactorR, 1e-6)));
    w.line("Lm" + s + " e" + s + " f" + s + " " + num(c.armatureL) + " ic=" + num(i0));
    w.line("Rm" + s + " f" + s + " h" + s + " " + num(c.armatureR));
    w.line("Vid" + s + " h" + s + " k" + s + " 0");
    w.line("Vemf" + s + " k" + s + " " + b + " " + num(p.emf));
  }

  // A breakpoint at the start of the measurement, so that the window begins
  // on a time point and every way of averaging over it agrees.
  w.line("Vmark mark 0 pulse(0 1 " + num(window.start(c)) + " 10u 10u " + num(period) + " " + num(2 * window.stop(c)) + ")");
  w.line("Rmark mark 0 1k");
  w.line(".options method=gear");
  std::string save = ".save";
  for (int i = 1; i <= k; ++i) {
    PointVectors v = pointVectors(c, i);
    save += " v(" + v.terminalPlus + ")";
    if (!v.terminalMinus.empty()) save += " v(" + v.terminalMinus + ")";
    save += " i(vid" + std::to_string(i) + ")";
    if (!v.equalizingCurrent.empty()) save += " i(vir" + std::to_string(i) + ")";
  }
  w.line(save);
  w.line(".tran " + num(period / 1000) + " " + num(window.stop(c)) + " 0 " + num(period / 400) + " uic");
  if (withControl) {
    // The same figures as tpd-verify prints, from the same waveforms.
    std::string from = " from=" + num(window.start(c)) + " to=" + num(window.stop(c));
    double span = window.stop(c) - window.start(c);
    double harmonic = 2 * kPi * c.fs * c.pulses;
    w.line(".control");
    w.line("run");
    for (int i = 1; i <= k; ++i) {
      std::string s = std::to_string(i);
      PointVectors v = pointVectors(c, i);
      std::string ud = "v(" + v.terminalPlus + ")" + (v.terminalMinus.empty() ? "" : "-v(" + v.terminalMinus + ")");
      w.line("let ud" + s + " = " + ud);
      w.line("meas tran ud_mean_" + s + " avg ud" + s + from);
      w.line("meas tran id_mean_" + s + " avg i(vid" + s + ")" + from);
      w.line("let hc" + s + " = (i(vid" + s + ")-id_mean_" + s + ")*cos(" + num(harmonic) + "*time)");
      w.line("let hs" + s + " = (i(vid" + s + ")-id_mean_" + s + ")*sin(" + num(harmonic) + "*time)");
      w.line("meas tran id_min_" + s + " min i(vid" + s + ")" + from);
      w.line("meas tran id_max_" + s + " max i(vid" + s + ")" + from);
      w.line("meas tran hc_" + s + " integ hc" + s + from);
      w.line("meas tran hs_" + s + " integ hs" + s + from);
      w.line("let ripple_rms_percent_" + s + " = sqrt(hc_" + s + "^2+hs_" + s + "^2)*2/" + num(span) +
             "/sqrt(2)/" + num(c.In) + "*100");
      w.line("let ripple_pp_" + s + " = id_max_" + s + "-id_min_" + s);
      // The current this point settles to (of interest where it is out of reach).
      w.line("let id_steady_" + s + " = (ud_mean_" + s + "-" + num(points[i - 1].emf) + ")/" + num(c.loadR()));
      w.line("let id_steady_" + s + " = id_steady_" + s + "*(id_steady_" + s + " gt 0)");
      w.line("echo tpd point " + s + " ud_mean $&ud_mean_" + s + " id_mean $&id_mean_" + s + " id_min $&id_min_" + s +
             " ripple_rms_percent $&ripple_rms_percent_" + s + " ripple_pp $&ripple_pp_" + s +
             " id_steady $&id_steady_" + s);
      if (!v.equalizingCurrent.empty()) {
        w.line("meas tran iur_mean_" + s + " avg i(vir" + s + ")" + from);
        w.line("echo tpd point " + s + " iur_mean $&iur_mean_" + s);
      }
    }
    w.line(".endc");
  }
  w.line(".end");
  return out;
}

}  // namespace tpd
