#include "verify/check.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "verify/figure_format.h"
#include "verify/point_check.h"
#include "verify/reach_bound.h"
#include "verify/waveform.h"

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;
// The search keeps to angles a converter can hold; at 150 degrees the
// rectified voltage is negative and no current flows.
constexpr double kLargestAngle = 5 * kPi / 6;
// With joint control the reverse converter fires at pi - alpha, so the
// working one keeps to the mirror of that range: a reverse gate pulse at
// 180 degrees would outlast the valve's blocking and short the secondary.
// At a whole multiple of 15 degrees the two bridges' gate edges coincide and
// ngspice cannot step past them; both ends of the range are such angles, so
// a bridge with joint control keeps a hair (1e-5 rad) inside them.
double edgeMargin(const Circuit& c) { return c.jointControl && c.bridge ? 1e-5 : 0; }
double smallestAngle(const Circuit& c) { return (c.jointControl ? kPi - kLargestAngle : 0) + edgeMargin(c); }
double largestAngle(const Circuit& c) { return kLargestAngle - edgeMargin(c); }

struct SimulationFailed {
  SimulationResult result;
};

// The sum of the named vectors' differences: v(plus) - v(minus); "" is ground.
std::vector<double> difference(const SimulationResult& r, const std::string& plus, const std::string& minus) {
  std::vector<double> d = r.vectors.at(plus);
  if (!minus.empty()) {
    const std::vector<double>& m = r.vectors.at(minus);
    for (std::size_t i = 0; i < d.size(); ++i) d[i] -= m[i];
  }
  return d;
}

// The RMS of a vector over [from, to].
double rmsOver(const std::vector<double>& time, const std::vector<double>& i, double from, double to) {
  std::vector<double> square(i.size());
  for (std::size_t n = 0; n < i.size(); ++n) square[n] = i[n] * i[n];
  return std::sqrt(std::max(0.0, meanOver({time, square}, from, to)));
}

double tolerance(const Circuit& c, double target) { return std::max(kReachedShare * std::abs(target), kReachedShare * c.In); }

// The figures of the valves: every valve's mean, RMS and peak current and
// its largest voltage each way.
ValveFigures valveFigures(const Circuit& c, const SimulationResult& r, const PointVectors& names, double from,
                          double to) {
  ValveFigures v;
  for (const ValveVectors& valve : names.valves) {
    const std::vector<double>& i = r.vectors.at(valve.current);
    std::vector<double> u = difference(r, valve.anode, valve.cathode);
    Waveform wi{r.time, i}, wu{r.time, u};
    double mean = meanOver(wi, from, to);
    double rms = rmsOver(r.time, i, from, to);
    v.meanMax = std::max(v.meanMax, mean);
    v.rmsMax = std::max(v.rmsMax, rms);
    v.peakMax = std::max(v.peakMax, maxOver(wi, from, to));
    v.forwardPeakMax = std::max(v.forwardPeakMax, maxOver(wu, from, to));
    v.reversePeakMax = std::max(v.reversePeakMax, -minOver(wu, from, to));
    v.lossMax = std::max(v.lossMax, c.valveU0 * mean + c.valveR * rms * rms);
  }
  return v;
}

struct Evaluation {
  PointFigures figures;
  double shape = 0;  // start current minus the mean current of the run
};

class Searcher {
 public:
  Searcher(const Circuit& c, CircuitSimulator& sim) : c_(c), sim_(sim) {}

  Evaluation evaluate(const OperatingPoint& p, double target, const SimulationWindow& window) {
    ++runs;
    OperatingPoint points[] = {p};
    SimulationResult r = sim_.run(buildNetlist(c_, points, window, false), pointVectors(c_).all(), window.stop(c_));
    if (!r.ok) throw SimulationFailed{r};
    Evaluation e{pointFigures(c_, r, window, p, target), 0};
    // Within the few periods of a run the mean current stays near the start
    // current, offset by the ripple's shape: the next run starts that much
    // away from its target.
    e.shape = p.current0 - e.figures.idMean;
    return e;
  }

  struct Found {
    double x = 0;
    bool converged = false;  // the steady current met the target within the search's tolerance
    int end = 0;             // -1, +1: stopped at the low or high end of the range, still missing
    Evaluation e;
  };

  // x where the steady current of eval(x) is `target`; the current falls as
  // x grows. Secant steps from an estimated slope, then regula falsi once
  // the root is bracketed; an end of [lo, hi] that still misses the target
  // is the nearest point.
  Found solve(const std::function<Evaluation(double)>& eval, double target, double x0, double slope, double lo,
              double hi, double xTolerance) {
    // Tighter than the reached test, so that the final run of the point,
    // over a longer window, still meets it.
    const double wanted = 0.4 * tolerance(c_, target);
    double x = std::clamp(x0, lo, hi);
    Evaluation e = eval(x);
    double g = e.figures.steadyCurrent - target;
    bool haveLow = false, haveHigh = false;  // g >= 0 at xl, g <= 0 at xh
    double xl = 0, gl = 0, xh = 0, gh = 0;
    Found best{x, false, 0, e};
    double bestG = std::abs(g);
    int sameSide = 0;  // how often the same end of the bracket moved in a row
    int lastSide = 0;
    for (int step = 0; step < 16; ++step) {
      if (std::abs(g) <= wanted) return {x, true, 0, e};
      int thisSide = g > 0 ? 1 : -1;
      if (g > 0) { haveLow = true; xl = x; gl = g; } else { haveHigh = true; xh = x; gh = g; }
      sameSide = thisSide == lastSide ? sameSide + 1 : 0;
      lastSide = thisSide;
      double next;
      if (haveLow && haveHigh) {
        if (std::abs(xh - xl) < xTolerance) return best;
        // Regula falsi; when one end stays put, its value counts half (the
        // Illinois rule), so that the other end moves to the root, not by
        // halves of the bracket.
        if (sameSide >= 1) {
          if (thisSide > 0) gh /= 2; else gl /= 2;
        }
        next = (xl * gh - xh * gl) / (gh - gl);
      } else {
        next = x - g / slope;
        if (next <= lo || next >= hi) {
          double end = next <= lo ? lo : hi;
          if (x == end) return {x, false, end == lo ? -1 : 1, e};  // even the end of the range misses
          next = end;
        }
      }
      double prevX = x, prevG = g;
      x = std::clamp(next, lo, hi);
      e = eval(x);
      g = e.figures.steadyCurrent - target;
      if (std::abs(g) < bestG) { best = {x, false, 0, e}; bestG = std::abs(g); }
      if (!(haveLow && haveHigh)) {
        double s = (g - prevG) / (x - prevX);
        if (std::isfinite(s) && s < 0) slope = s;
      }
    }
    return best;
  }

  int runs = 0;

 private:
  const Circuit& c_;
  CircuitSimulator& sim_;
};

// The averaged converter: no-load voltage, the resistance of the whole loop
// and the valve thresholds, for first guesses only.
struct Averages {
  double ud0, loopR, thresholds;
};
Averages averages(const Circuit& c) {
  double phaseRms = c.phasePeak / std::sqrt(2.0);
  const double loopR = c.loadR() + c.converterR() + c.equalizingR;
  if (c.bridge) return {3 * std::sqrt(6.0) / kPi * phaseRms, loopR, 2 * c.valveU0};
  return {3 * std::sqrt(6.0) / (2 * kPi) * phaseRms, loopR, c.valveU0};
}

// The operating points: a speed and the mean current wanted there.
struct PointSpec {
  double omega, target;
  const char* name;
};

std::string volts(double v) { return figure(v) + " В"; }

// The supply too low for the EMF the design asks of the converter, when
// that is the cause: the valve side gets Uнн scaled by the network against
// the primary's rating, so a network below that rating is named with it.
std::optional<std::string> secondaryTooLow(const Circuit& c, const Averages& avg) {
  if (!c.transformer || !(c.Edo > avg.ud0)) return std::nullopt;
  const std::string network =
      c.U1l != c.Uvv ? " при U1л = " + volts(c.U1l) + " и Uвв = " + volts(c.Uvv) : std::string();
  return "Uнн = " + volts(c.Unn) + network + " даёт Ud0 = " + volts(avg.ud0) + ", нужно Edo = " + volts(c.Edo);
}

// Why a point whose search ended at an end of the angle range is out of
// reach, in words.
std::string reasonFor(const Circuit& c, const PointFigures& f, int end) {
  const Averages avg = averages(c);
  if (end < 0) {
    // At the smallest angle: the supply gives too little. The design's Edo is what it
    // asks of the converter; the secondary as modelled gives Ud0.
    if (std::optional<std::string> low = secondaryTooLow(c, avg)) return *low;
    return "при угле " + figure(f.alpha) + " рад Ud = " + volts(f.udMean) + ", э.д.с. " + volts(f.emf);
  }
  if (end > 0) return "наибольший угол " + figure(f.alpha) + " рад не снижает ток до цели";
  return "";
}

// The current the run settles to. In a steady state the inductances of
// the load loop take no mean voltage; what they take over the window, the
// working converter's mean terminal voltage less the EMF and the resistive
// drops of its leads and the load, drives the current on to where the loop's
// whole resistance, the converter's own included, takes it. Read from the
// converter's terminals, not the load's, so that the equalizing coils in
// the leads count with the rest of the loop: while the equalizing currents
// build up they take a share of the load's voltage, and the converter's
// resistance is a third of the loop's in a bridge with a transformer.
double steadyCurrent(const Circuit& c, const PointVectors& names, const PointFigures& f, double emf) {
  const ConverterFigures& working = f.converters.front();
  const double leads = names.plusLeadR * working.plusMean + names.minusLeadR * working.minusMean.value_or(0);
  const double inductive = f.udMean - emf - c.loadR() * f.idMean - leads;
  return f.idMean + inductive / (c.loadR() + names.plusLeadR + names.minusLeadR + c.converterR());
}

// How far the current moves over the window, from the mean of its first
// period to that of its last (scaled to the whole window), so that neither
// the ripple nor a period that differs from the next reads as a drift; a
// window of one period compares its ends.
double drift(const Circuit& c, const Waveform& i, const SimulationWindow& window) {
  const double from = window.start(c), to = window.stop(c), period = 1 / c.fs;
  const int n = window.measurePeriods;
  if (n < 2) return valueAt(i, to) - valueAt(i, from);
  return (meanOver(i, to - period, to) - meanOver(i, from, from + period)) * n / (n - 1);
}

}  // namespace

PointFigures pointFigures(const Circuit& c, const SimulationResult& r, const SimulationWindow& window,
                          const OperatingPoint& p, double target) {
  PointVectors names = pointVectors(c);
  const std::vector<double>& t = r.time;
  std::vector<double> ud = difference(r, names.terminalPlus, names.terminalMinus);
  const std::vector<double>& id = r.vectors.at(names.armatureCurrent);
  const double from = window.start(c), to = window.stop(c);
  Waveform u{t, ud}, i{t, id};

  PointFigures f;
  f.targetCurrent = target;
  f.alpha = p.alpha;
  f.emf = p.emf;
  f.udMean = meanOver(u, from, to);
  f.idMean = meanOver(i, from, to);
  f.idMin = minOver(i, from, to);
  f.idMax = maxOver(i, from, to);
  f.ripplePP = f.idMax - f.idMin;
  f.rippleRmsPercent = harmonicRms(i, from, to, 2 * kPi * c.fs * c.pulses) / c.In * 100;
  f.continuous = f.idMin > kZeroCurrentShare * c.In;
  for (const ConverterVectors& cv : names.converters) {
    ConverterFigures cf{cv.name, meanOver({t, r.vectors.at(cv.plusCurrent)}, from, to), std::nullopt};
    if (!cv.minusCurrent.empty()) cf.minusMean = meanOver({t, r.vectors.at(cv.minusCurrent)}, from, to);
    f.converters.push_back(cf);
  }
  f.steadyCurrent = steadyCurrent(c, names, f, p.emf);
  const double tol = tolerance(c, target);
  f.reached = std::abs(f.steadyCurrent - target) <= tol && std::abs(f.idMean - target) <= tol &&
              std::abs(drift(c, i, window)) < tol;
  for (const std::string& loop : names.equalizingLoops) {
    f.iurLoops.push_back(meanOver({t, r.vectors.at(loop)}, from, to));
    f.iurMean = f.iurMean ? std::max(*f.iurMean, f.iurLoops.back()) : f.iurLoops.back();
  }
  f.valves = valveFigures(c, r, names, from, to);
  for (const std::string& phase : names.phaseCurrents)
    f.secondaryRmsMax = std::max(f.secondaryRmsMax.value_or(0), rmsOver(t, r.vectors.at(phase), from, to));
  if (!names.floatingNeutral.empty()) {
    // The neutral's resistance to ground is 1 MOhm.
    Waveform n{t, r.vectors.at(names.floatingNeutral)};
    f.floatingNeutralCurrent = std::max(maxOver(n, 0, to), -minOver(n, 0, to)) / 1e6;
  }
  for (std::size_t n = 0; n < t.size(); ++n) {
    if (t[n] < from) continue;
    f.t.push_back(t[n] - from);
    f.ud.push_back(ud[n]);
    f.id.push_back(id[n]);
  }
  return f;
}

namespace {

const char* const kPointNames[] = {"1 (Wмин, Iн)", "2 (Wмин, Iс.мин)", "3 (Wн, Iн)"};

// The speed and the target current of point k (0 to 2).
PointSpec pointSpec(const Circuit& c, int k) {
  const PointSpec specs[] = {{c.Wmin, c.In, kPointNames[0]}, {c.Wmin, c.Ismin, kPointNames[1]}, {c.Wn, c.In, kPointNames[2]}};
  return specs[k];
}

// The final window: one period to settle from the found start current, two
// to measure.
constexpr SimulationWindow kFinalWindow{1, 2};

// The start current of the run after `e`.
double nextStart(const Circuit& c, const Evaluation& e, double target) {
  const bool noCurrent = e.figures.steadyCurrent <= 0 && e.figures.idMin <= kZeroCurrentShare * c.In;
  return noCurrent ? kZeroCurrentShare * c.In : target + e.shape;
}

// The first guess of point k: the averaged converter there.
OperatingPoint firstGuess(const Circuit& c, int k) {
  const Averages avg = averages(c);
  const PointSpec spec = pointSpec(c, k);
  const double emf = c.Ke * spec.omega, target = spec.target;
  const double drop = target * (avg.loopR - c.loadR()) + avg.thresholds;
  return {std::acos(std::clamp((emf + target * c.loadR() + drop) / avg.ud0, -1.0, 1.0)), emf, target};
}

// A point out of reach at an end of the angle range: the current its final
// run implies is read off a start far from where it settles, through a
// converter taken to lose converterR() per ampere, which a large overlap
// does not obey. The current it settles at is that of a start the run
// keeps (its steady current is its start): that start is searched, secant
// steps then regula falsi, and the run nearest to it stands for the point.
void settleAtTheEnd(const Circuit& c, PointCheck& out, double target, const std::function<void()>& finalRun) {
  const double tol = tolerance(c, target), lowest = kZeroCurrentShare * c.In;
  struct Start {
    double x, h;  // the start current and how far its run's steady current lies from it
  };
  const auto run = [&](double x) {
    out.point.current0 = x;
    finalRun();
    return Start{x, out.figures.steadyCurrent - x};
  };
  Start last{out.point.current0, out.figures.steadyCurrent - out.point.current0};
  PointCheck best = out;
  Start low{}, high{};  // h > 0 and h < 0: the start is below and above where the current settles
  bool haveLow = false, haveHigh = false;
  int lastSide = 0;
  double x = std::max(lowest, out.figures.steadyCurrent);
  for (int step = 0; step < 8 && std::abs(last.h) > tol; ++step) {
    const int side = last.h > 0 ? 1 : -1;
    if (side > 0) { low = last; haveLow = true; } else { high = last; haveHigh = true; }
    if (haveLow && haveHigh) {
      // Regula falsi; the end that stays put counts half (the Illinois rule).
      if (side == lastSide) {
        if (side > 0) high.h /= 2; else low.h /= 2;
      }
      x = (low.x * high.h - high.x * low.h) / (high.h - low.h);
    } else if (step > 0) {
      x = std::max(lowest, x);
    }
    lastSide = side;
    if (!std::isfinite(x) || std::abs(x - last.x) < 0.1 * tol) break;
    Start next{};
    try {
      next = run(x);
    } catch (const SimulationFailed&) {
      break;  // a start the simulator cannot take: the runs so far stand
    }
    if (std::abs(next.h) < std::abs(best.figures.steadyCurrent - best.point.current0)) best = out;
    if (next.x <= lowest && next.h < 0) break;  // no current flows at all
    if (!(haveLow && haveHigh)) {
      // A secant step from the last two starts, kept above zero.
      const double slope = (next.h - last.h) / (next.x - last.x);
      x = std::isfinite(slope) && slope < 0 ? next.x - next.h / slope : std::max(lowest, next.x + next.h);
    }
    last = next;
  }
  out = best;
}

}  // namespace

PointCheck checkPoint(const Circuit& c, CircuitSimulator& simulator, int k) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); };
  PointCheck out;
  out.failure.point = k + 1;
  Searcher s(c, simulator);
  const Averages avg = averages(c);
  const PointSpec spec = pointSpec(c, k);
  const SimulationWindow searchWindow{1, 1};  // one period to settle, one to measure: enough for the mean
  const double emf = c.Ke * spec.omega, target = spec.target;
  out.point = firstGuess(c, k);
  const double guess = out.point.alpha;
  PointFigures& f = out.figures;
  // The point settled without figures of a run: out of reach at the
  // smallest angle, carrying at most `most` (the bound on the loop's
  // current), the written netlist starting it at `start`.
  const double most = largestMeanCurrent(c.bridge, c.phasePeak, avg.loopR, emf);
  const auto outOfReach = [&](double start, const std::string& why) {
    out.point = {smallestAngle(c), emf, start};
    f = PointFigures{};
    f.reached = false;
    f.targetCurrent = target;
    f.alpha = out.point.alpha;
    f.emf = emf;
    f.steadyCurrent = f.idMean = most;
    f.continuous = false;
    f.reason = secondaryTooLow(c, avg).value_or(why);
  };
  // An EMF at or above the largest mean voltage the converter can give
  // keeps no current of a continuous flow up at any angle: nothing to
  // simulate. (Below the envelope's peak pulses may still flow: the bound
  // says how much at most.)
  if (const double largest = avg.ud0 * std::cos(smallestAngle(c)); emf >= largest) {
    const std::string limit = smallestAngle(c) > 0 ? "Ud0·cos(" + figure(smallestAngle(c)) + " рад)" : "Ud0";
    outOfReach(0, "э.д.с. " + volts(emf) + " не ниже " + limit + " = " + volts(largest) +
                      (most > 0 ? "" : ": ток не протекает"));
    return out;
  }
  try {
    auto started = Clock::now();
    double start = target;
    auto eval = [&](double alpha) {
      out.point = {alpha, emf, start};
      Evaluation e = s.evaluate(out.point, target, searchWindow);
      // Where the circuit drives no current (an EMF above the voltage: the
      // current fell to zero within the run), the next run starts near
      // zero: a full start current forced against the EMF only stops the
      // analysis. A current that merely falls keeps the start it had, so
      // the next run is not read off a rise from zero.
      start = nextStart(c, e, target);
      return e;
    };
    const double slope = -avg.ud0 / c.loadR() * std::max(std::sin(guess), 0.2);
    const Searcher::Found found = s.solve(eval, target, guess, slope, smallestAngle(c), largestAngle(c), 1e-3);
    out.point = {found.x, emf, nextStart(c, found.e, target)};
    out.timing.searchSeconds = seconds(started);
    out.timing.searchRuns = s.runs;

    // The point again over a longer window.
    auto finalStart = Clock::now();
    auto finalRun = [&] {
      OperatingPoint one[] = {out.point};
      SimulationResult r = simulator.run(buildNetlist(c, one, kFinalWindow, false), pointVectors(c).all(),
                                         kFinalWindow.stop(c));
      if (!r.ok) throw SimulationFailed{r};
      f = pointFigures(c, r, kFinalWindow, out.point, target);
    };
    finalRun();
    // The start current is the target plus the ripple's shape as the
    // search's unsettled runs showed it; with much ripple and a short time
    // constant it can be far enough off for the window still to move while
    // the current settles at its target. The run ends at the supply's phase
    // it began at, so its last current is a closer start: go on from there.
    for (int again = 0; again < 2 && !f.reached && found.converged && simulated(f) &&
                        std::abs(f.steadyCurrent - target) <= tolerance(c, target);
         ++again) {
      const double before = out.point.current0;
      out.point.current0 = f.id.back();
      try {
        finalRun();
      } catch (const SimulationFailed&) {
        out.point.current0 = before;  // the run before stands, not reached
        break;
      }
    }
    if (!f.reached && found.end != 0 && simulated(f)) settleAtTheEnd(c, out, target, finalRun);
    if (!f.reached) {
      // Not a steady state: what it gives is the current the circuit
      // would settle to (none when the EMF is above the voltage).
      f.idMean = std::max(0.0, f.steadyCurrent);
      f.reason = reasonFor(c, f, found.end);
    }
    out.timing.finalSeconds = seconds(finalStart);
  } catch (const SimulationFailed& failed) {
    // A run that stops where the target is above the most current the load
    // loop lets through at any angle (a load branch of hundreds of ohms
    // leaves the valves almost nothing to switch) still settles the point:
    // it is out of reach, by that bound.
    if (target > most) {
      outOfReach(most, "сопротивление контура " + figure(avg.loopR) + " Ом при э.д.с. " + volts(emf) +
                           " не пропускает больше ни при каком угле");
      return out;
    }
    out.failure.kind = failed.result.failure == SimulationResult::Failure::None ? SimulationResult::Failure::Stopped
                                                                                 : failed.result.failure;
    out.failure.quoted = failed.result.quoted;
    out.error = failed.result.error;
  }
  return out;
}

std::string russianFailure(const CheckFailure& f) {
  using Failure = SimulationResult::Failure;
  std::string what;
  switch (f.kind) {
    case Failure::Unavailable: what = "библиотека ngspice недоступна"; break;
    case Failure::Refused: what = "ngspice не принял схему"; break;
    case Failure::Stopped: what = "ngspice остановился"; break;
    case Failure::NotConverged: what = "моделирование не сошлось"; break;
    case Failure::TimeLimit: return "рабочая точка " + std::string(kPointNames[f.point - 1]) +
                                    ": моделирование не закончилось за " + f.quoted + " с";
    case Failure::NoVector: what = "ngspice не дал вектора"; break;
    case Failure::Lost: what = "проверка точки прервалась, не вернув результата"; break;
    case Failure::None: what = "ошибка моделирования"; break;
  }
  const std::string point = f.point >= 1 && f.point <= 3 ? kPointNames[f.point - 1] : "?";
  return "рабочая точка " + point + ": " + what + (f.quoted.empty() ? "" : ": " + f.quoted);
}

CheckOutcome runCheck(const Circuit& c, CircuitSimulator& simulator) {
  JobsInTurn inTurn;
  return runCheck(c, inTurn, [&simulator] {
    // The one simulator, lent to each job in turn.
    struct Lent : CircuitSimulator {
      CircuitSimulator& to;
      explicit Lent(CircuitSimulator& s) : to(s) {}
      SimulationResult run(const std::string& n, const std::vector<std::string>& v, double stop) override {
        return to.run(n, v, stop);
      }
    };
    return std::make_unique<Lent>(simulator);
  });
}

CheckOutcome runCheck(const Circuit& c, SeparateJobs& jobs, const SimulatorMaker& simulators) {
  std::vector<Job> work;
  for (int k = 0; k < 3; ++k)
    work.push_back([&c, &simulators, k] {
      std::unique_ptr<CircuitSimulator> simulator = simulators();
      return encodePointCheck(checkPoint(c, *simulator, k));
    });
  const std::vector<std::optional<std::string>> done = jobs.run(work);
  PointCheck points[3];
  OperatingPoint found[3];
  std::optional<CheckFailure> failure;
  std::string error;
  for (int k = 0; k < 3; ++k) {
    std::optional<PointCheck> p = k < static_cast<int>(done.size()) && done[k] ? decodePointCheck(*done[k]) : std::nullopt;
    if (!p) {
      // Its first guess stands in the netlist.
      PointCheck lost;
      lost.point = firstGuess(c, k);
      lost.failure = {k + 1, SimulationResult::Failure::Lost, {}};
      lost.error = "the job checking it ended without handing back its result";
      p = lost;
    }
    points[k] = *p;
    found[k] = points[k].point;
    if (!failure && points[k].failure.kind != SimulationResult::Failure::None) {
      failure = points[k].failure;
      error = std::string("operating point ") + kPointNames[k] + ": " + points[k].error;
    }
  }
  if (failure) return {std::nullopt, error, *failure, buildNetlist(c, found, kFinalWindow, true)};

  CheckResult result;
  PointFigures* figures[] = {&result.lowestFull, &result.lowestLeast, &result.nominal};
  for (int k = 0; k < 3; ++k) {
    *figures[k] = std::move(points[k].figures);
    result.timing[k] = points[k].timing;
  }
  result.netlist = buildNetlist(c, found, kFinalWindow, true);

  const auto all = result.points();
  const bool allReached = result.reachedCount() == 3;
  result.rippleOk = result.lowestFull.reached && result.lowestFull.rippleRmsPercent <= c.rippleLimit;
  result.continuityOk = result.lowestLeast.reached && result.lowestLeast.continuous;
  result.nominalOk = result.nominal.reached;
  // The valves and the equalizing current: the largest over the reached
  // points; a point not reached fails the row, whatever the others show.
  ValveFigures& v = result.valves;
  for (int n = 0; n < 3; ++n) {
    const PointFigures& p = *all[n];
    if (!p.reached) continue;
    v.meanMax = std::max(v.meanMax, p.valves.meanMax);
    v.rmsMax = std::max(v.rmsMax, p.valves.rmsMax);
    v.peakMax = std::max(v.peakMax, p.valves.peakMax);
    v.reversePeakMax = std::max(v.reversePeakMax, p.valves.reversePeakMax);
    v.forwardPeakMax = std::max(v.forwardPeakMax, p.valves.forwardPeakMax);
    v.lossMax = std::max(v.lossMax, p.valves.lossMax);
    if (p.secondaryRmsMax) result.secondaryRmsMax = std::max(result.secondaryRmsMax.value_or(0), *p.secondaryRmsMax);
    if (p.iurMean && (!result.iurMean || *p.iurMean > *result.iurMean)) {
      result.iurMean = p.iurMean;
      result.iurPoint = n + 1;
    }
  }
  result.valveCurrentOk = allReached && v.meanMax <= c.ratedCurrent;
  result.valveRmsOk = allReached && v.rmsMax <= c.formFactor * c.ratedCurrent;
  result.valveReverseOk = allReached && v.reversePeakMax <= c.ratedReverse;
  result.valveForwardOk = allReached && v.forwardPeakMax <= c.ratedBlocking;
  result.valveLossOk = allReached && v.lossMax <= c.ratedLoss;
  if (c.jointControl) result.equalizingOk = allReached && result.iurMean && *result.iurMean <= c.Iur;
  // The transformer carries the rated load at the least speed too, where
  // the overlap is shorter and the equalizing current larger: its row is
  // judged as the valves' are.
  if (c.transformer) result.secondaryOk = allReached && result.secondaryRmsMax && *result.secondaryRmsMax <= c.I2fn;
  return {result, {}, {}, {}};
}

}  // namespace tpd
