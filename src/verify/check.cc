#include "verify/check.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>

#include "verify/waveform.h"

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;
// The search keeps to angles a converter can hold; at 150 degrees the
// rectified voltage is negative and no current flows.
constexpr double kLargestAngle = 5 * kPi / 6;

struct SimulationFailed {
  std::string message;
};

struct Evaluation {
  PointFigures figures;
  double steadyCurrent = 0;  // the mean current the circuit settles to
  double shape = 0;          // start current minus the mean current of the run
};

// Figures of copy k of a finished analysis.
Evaluation extract(const Circuit& c, const SimulationResult& r, int k, const SimulationWindow& window,
                   const OperatingPoint& p) {
  PointVectors names = pointVectors(c, k);
  const std::vector<double>& t = r.time;
  std::vector<double> ud = r.vectors.at(names.terminalPlus);
  if (!names.terminalMinus.empty()) {
    const std::vector<double>& minus = r.vectors.at(names.terminalMinus);
    for (std::size_t i = 0; i < ud.size(); ++i) ud[i] -= minus[i];
  }
  const std::vector<double>& id = r.vectors.at(names.armatureCurrent);
  double from = window.start(c), to = window.stop(c);
  Waveform u{t, ud}, i{t, id};

  Evaluation e;
  PointFigures& f = e.figures;
  f.alpha = p.alpha;
  f.emf = p.emf;
  f.udMean = meanOver(u, from, to);
  f.idMean = meanOver(i, from, to);
  f.idMin = minOver(i, from, to);
  f.idMax = maxOver(i, from, to);
  f.ripplePP = f.idMax - f.idMin;
  f.rippleRmsPercent = harmonicRms(i, from, to, 2 * kPi * c.fs * c.pulses) / c.In * 100;
  f.continuous = f.idMin > kZeroCurrentShare * c.In;
  if (!names.equalizingCurrent.empty()) f.iurMean = meanOver({t, r.vectors.at(names.equalizingCurrent)}, from, to);
  for (std::size_t n = 0; n < t.size(); ++n) {
    if (t[n] < from) continue;
    f.t.push_back(t[n] - from);
    f.ud.push_back(ud[n]);
    f.id.push_back(id[n]);
  }
  // In a steady state the inductances take no mean voltage.
  e.steadyCurrent = (f.udMean - p.emf) / c.loadR();
  // Within the few periods of a run the mean current stays near the start
  // current, offset by the ripple's shape: the next run starts that much
  // away from its target.
  e.shape = p.current0 - f.idMean;
  return e;
}

class Searcher {
 public:
  Searcher(const Circuit& c, CircuitSimulator& sim) : c_(c), sim_(sim) {}

  Evaluation evaluate(const OperatingPoint& p) {
    ++runs;
    OperatingPoint points[] = {p};
    SimulationResult r = sim_.run(buildNetlist(c_, points, window_, false), vectorNames(1), window_.stop(c_));
    if (!r.ok) throw SimulationFailed{r.error};
    Evaluation e = extract(c_, r, 1, window_, p);
    return e;
  }

  std::vector<std::string> vectorNames(int count) const {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) {
      PointVectors v = pointVectors(c_, k);
      names.push_back(v.terminalPlus);
      if (!v.terminalMinus.empty()) names.push_back(v.terminalMinus);
      names.push_back(v.armatureCurrent);
      if (!v.equalizingCurrent.empty()) names.push_back(v.equalizingCurrent);
    }
    return names;
  }

  struct Found {
    double x = 0;
    bool reached = false;
    Evaluation e;
  };

  // x where the steady current of eval(x) is `target`; the current falls as
  // x grows. Secant steps from an estimated slope, then regula falsi once
  // the root is bracketed; an end of [lo, hi] that still misses the target
  // is the nearest point.
  Found solve(const std::function<Evaluation(double)>& eval, double target, double x0, double slope, double lo,
              double hi, double xTolerance) {
    const double tolerance = 0.01 * target;
    double x = std::clamp(x0, lo, hi);
    lastSlope = slope;
    Evaluation e = eval(x);
    double g = e.steadyCurrent - target;
    bool haveLow = false, haveHigh = false;  // g >= 0 at xl, g <= 0 at xh
    double xl = 0, gl = 0, xh = 0, gh = 0;
    Found best{x, true, e};
    double bestG = std::abs(g);
    int sameSide = 0;  // how often the same end of the bracket moved in a row
    int lastSide = 0;
    for (int step = 0; step < 16; ++step) {
      if (std::abs(g) <= tolerance) return {x, true, e};
      int thisSide = g > 0 ? 1 : -1;
      if (g > 0) { haveLow = true; xl = x; gl = g; } else { haveHigh = true; xh = x; gh = g; }
      sameSide = thisSide == lastSide ? sameSide + 1 : 0;
      lastSide = thisSide;
      double next;
      if (haveLow && haveHigh) {
        if (std::abs(xh - xl) < xTolerance) return best;
        // Regula falsi; halving when one end stays put.
        next = sameSide >= 1 ? (xl + xh) / 2 : (xl * gh - xh * gl) / (gh - gl);
      } else {
        next = x - g / slope;
        if (next <= lo || next >= hi) {
          double end = next <= lo ? lo : hi;
          if (x == end) return {x, false, e};  // even the end of the range misses
          next = end;
        }
      }
      double prevX = x, prevG = g;
      x = std::clamp(next, lo, hi);
      e = eval(x);
      g = e.steadyCurrent - target;
      if (std::abs(g) < bestG) { best = {x, true, e}; bestG = std::abs(g); }
      if (!(haveLow && haveHigh)) {
        double s = (g - prevG) / (x - prevX);
        if (std::isfinite(s) && s < 0) slope = s;
      }
      lastSlope = slope;
    }
    return best;
  }

  int runs = 0;
  double lastSlope = 0;  // the slope the last search ended with

 private:
  const Circuit& c_;
  CircuitSimulator& sim_;
  // One period to settle, one to measure: enough for the mean voltage.
  SimulationWindow window_{1, 1};
};

// The averaged converter: no-load voltage, the resistance of the whole loop
// and the valve thresholds, for first guesses only.
struct Averages {
  double ud0, loopR, thresholds;
};
Averages averages(const Circuit& c) {
  double phaseRms = c.phasePeak / std::sqrt(2.0);
  if (c.bridge)
    return {3 * std::sqrt(6.0) / kPi * phaseRms,
            c.loadR() + 2 * c.sourceR + 6 * c.fs * c.sourceL + 2 * c.valveR + c.equalizingR, 2 * c.valveU0};
  return {3 * std::sqrt(6.0) / (2 * kPi) * phaseRms,
          c.loadR() + c.sourceR + 3 * c.fs * c.sourceL + c.valveR + c.equalizingR, c.valveU0};
}

}  // namespace

CheckOutcome runCheck(const Circuit& c, CircuitSimulator& simulator) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); };
  CheckResult result;
  Searcher s(c, simulator);
  Averages avg = averages(c);
  auto started = Clock::now();
  try {
    // Points 1 and 3: the angle that gives In at a speed. The first guess
    // for point 3 takes the converter drop that point 1 measured.
    auto angleFor = [&](double omega, double drop, double slopePerSine) {
      double emf = c.Ke * omega;
      double shape = 0;
      auto eval = [&](double alpha) {
        Evaluation e = s.evaluate({alpha, emf, c.In + shape});
        shape = e.shape;
        return e;
      };
      double cosine = std::clamp((emf + c.In * c.loadR() + drop) / avg.ud0, -1.0, 1.0);
      double a0 = std::acos(cosine);
      double slope = slopePerSine * std::max(std::sin(a0), 0.2);
      return s.solve(eval, c.In, a0, slope, 0, kLargestAngle, 1e-3);
    };
    Searcher::Found p1 = angleFor(c.Wmin, c.In * (avg.loopR - c.loadR()) + avg.thresholds,
                                  -avg.ud0 / c.loadR());
    const PointFigures& f1 = p1.e.figures;
    // With joint control the equalizing current loads the converter too, and
    // the drop measured at point 1 does not carry over.
    double drop1 = c.jointControl ? c.In * (avg.loopR - c.loadR()) + avg.thresholds
                                  : avg.ud0 * std::cos(p1.x) - f1.udMean;
    double slope1 = s.lastSlope / std::max(std::sin(p1.x), 0.2);
    Searcher::Found p3 = angleFor(c.Wn, drop1, std::isfinite(slope1) && slope1 < 0 ? slope1 : -avg.ud0 / c.loadR());

    // Point 2: the angle of point 1, the back EMF that gives Ismin; a
    // smaller current takes a smaller share of the drop.
    double shape = 0;
    auto eval2 = [&](double emf) {
      Evaluation e = s.evaluate({p1.x, emf, c.Ismin + shape});
      shape = e.shape;
      return e;
    };
    double e0 = f1.emf + (c.loadR() + (drop1 - avg.thresholds) / c.In) * (c.In - c.Ismin);
    double peak = c.bridge ? c.phasePeak * std::sqrt(3.0) : c.phasePeak;
    Searcher::Found p2 = s.solve(eval2, c.Ismin, e0, -1 / c.loadR(), 0, peak, 1e-2);
    result.searchSeconds = seconds(started);
    result.searchRuns = s.runs;

    // The three points again in one analysis: the netlist that is written.
    auto finalStart = Clock::now();
    SimulationWindow window{1, 2};
    OperatingPoint points[] = {{p1.x, c.Ke * c.Wmin, c.In + p1.e.shape},
                               {p1.x, p2.x, c.Ismin + p2.e.shape},
                               {p3.x, c.Ke * c.Wn, c.In + p3.e.shape}};
    result.netlist = buildNetlist(c, points, window, true);
    SimulationResult r = simulator.run(buildNetlist(c, points, window, false), s.vectorNames(3), window.stop(c));
    if (!r.ok) throw SimulationFailed{r.error};
    result.lowestFull = extract(c, r, 1, window, points[0]).figures;
    result.lowestLeast = extract(c, r, 2, window, points[1]).figures;
    result.nominal = extract(c, r, 3, window, points[2]).figures;
    // A point out of reach is not a steady state: its current is still
    // falling from the start. What it gives there is the current the
    // circuit would settle to (none when the EMF is above the voltage).
    auto reachedOrNot = [&](PointFigures& f, bool reached) {
      f.reached = reached;
      if (!reached) f.idMean = std::max(0.0, (f.udMean - f.emf) / c.loadR());
    };
    reachedOrNot(result.lowestFull, p1.reached);
    reachedOrNot(result.lowestLeast, p2.reached);
    reachedOrNot(result.nominal, p3.reached);
    result.finalSeconds = seconds(finalStart);
  } catch (const SimulationFailed& f) {
    return {std::nullopt, f.message};
  }

  result.rippleOk = result.lowestFull.reached && result.lowestFull.rippleRmsPercent <= c.rippleLimit;
  result.continuityOk = result.lowestLeast.reached && result.lowestLeast.continuous;
  result.nominalOk = result.nominal.reached;
  if (c.jointControl) {
    result.iurMean = result.nominal.iurMean;
    result.equalizingOk = result.nominal.reached && *result.iurMean <= c.Iur;
  }
  return {result, {}};
}

}  // namespace tpd
