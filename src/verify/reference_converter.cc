#include "verify/reference_converter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGateWidth = kPi / 2;
constexpr int kValves = 6;  // 0-2 cathode group (phases a, b, c), 3-5 anode group

struct State {
  std::array<double, kValves> current{};
  std::array<bool, kValves> on{};
};

int phaseOf(int valve) { return valve % 3; }
bool cathodeGroup(int valve) { return valve < 3; }
double sign(int valve) { return cathodeGroup(valve) ? 1 : -1; }

class Model {
 public:
  Model(const ReferenceConverter& c, double alpha, double emf)
      : c_(c), w_(2 * kPi * c.fs), alpha_(alpha), emf_(emf), valves_(c.bridge ? 6 : 3) {}

  double emfOf(int phase, double t) const {
    const double shift[] = {0, -2 * kPi / 3, 2 * kPi / 3};
    return c_.phasePeak * std::sin(w_ * t + shift[phase]);
  }

  double fireAngle(int valve) const {
    return (cathodeGroup(valve) ? kPi / 6 : 7 * kPi / 6) + alpha_ + phaseOf(valve) * 2 * kPi / 3;
  }

  // The angle since the valve's gate pulse began; a pulse that begins at t
  // within rounding has begun.
  double sinceFiring(int valve, double t) const {
    double since = std::fmod(w_ * t - fireAngle(valve), 2 * kPi);
    if (since < 0) since += 2 * kPi;
    return since > 2 * kPi - 1e-9 ? 0 : since;
  }

  bool gated(int valve, double t) const { return sinceFiring(valve, t) < kGateWidth; }

  // The time from t to the next start of a gate pulse (a step ends there,
  // so that a valve fires at its angle and not at the next step).
  double untilNextPulse(double t) const {
    double least = 2 * kPi;
    for (int v = 0; v < valves_; ++v) {
      double since = sinceFiring(v, t);
      if (since > 0) least = std::min(least, 2 * kPi - since);
    }
    return least / w_;
  }

  double phaseCurrent(const State& s, int phase) const {
    double i = 0;
    for (int v = 0; v < valves_; ++v)
      if (s.on[v] && phaseOf(v) == phase) i += sign(v) * s.current[v];
    return i;
  }

  double loadCurrent(const State& s) const {
    double i = 0;
    for (int v = 0; v < 3; ++v)
      if (s.on[v]) i += s.current[v];
    return i;
  }

  bool carries(const State& s) const {
    bool top = false, bottom = !c_.bridge;
    for (int v = 0; v < valves_; ++v)
      if (s.on[v]) (cathodeGroup(v) ? top : bottom) = true;
    return top && bottom;
  }

  // The derivatives of the conducting valves' currents, the terminal
  // potentials and the phase-node potentials of state `s` at time `t`.
  struct Solution {
    std::array<double, kValves> dc{};
    double vP = 0, vN = 0;
    std::array<double, 3> u{};
  };
  Solution solve(const State& s, double t) const {
    Solution r;
    std::array<double, 3> e{}, i{};
    for (int p = 0; p < 3; ++p) {
      e[p] = emfOf(p, t);
      i[p] = phaseCurrent(s, p);
    }
    if (!carries(s)) {
      // No load current: the terminals stand at the back EMF apart.
      r.vP = emf_;
      r.vN = 0;
      if (c_.bridge) {
        // A floating pair: midway between the phases is as good as any.
        r.vP = emf_ / 2;
        r.vN = -emf_ / 2;
      }
      for (int p = 0; p < 3; ++p) r.u[p] = e[p];
      return r;
    }
    // Unknowns: dc of each conducting valve, then vP, then vN (bridge).
    std::array<int, kValves> index{};
    int n = 0;
    for (int v = 0; v < valves_; ++v) index[v] = s.on[v] ? n++ : -1;
    const int iP = n, iN = n + 1, size = c_.bridge ? n + 2 : n + 1;
    double a[8][9] = {};
    int row = 0;
    const double id = loadCurrent(s);
    for (int v = 0; v < valves_; ++v) {
      if (!s.on[v]) continue;
      int p = phaseOf(v);
      // The source inductance of phase p takes the derivative of its current.
      double drop = c_.valveU0 + c_.valveR * s.current[v];
      if (cathodeGroup(v)) {
        // e - Rs i - Ls di/dt - drop = vP
        for (int m = 0; m < valves_; ++m)
          if (s.on[m] && phaseOf(m) == p) a[row][index[m]] += c_.sourceL * sign(m);
        a[row][iP] += 1;
        a[row][size] = e[p] - c_.sourceR * i[p] - drop;
      } else {
        // vN - drop = e - Rs i - Ls di/dt
        for (int m = 0; m < valves_; ++m)
          if (s.on[m] && phaseOf(m) == p) a[row][index[m]] += c_.sourceL * sign(m);
        a[row][iN] += 1;
        a[row][size] = e[p] - c_.sourceR * i[p] + drop;
      }
      ++row;
    }
    // The load: vP - vN = R id + L did/dt + E.
    for (int v = 0; v < 3; ++v)
      if (s.on[v]) a[row][index[v]] = -c_.loadL;
    a[row][iP] = 1;
    if (c_.bridge) a[row][iN] = -1;
    a[row][size] = c_.loadR * id + emf_;
    ++row;
    if (c_.bridge) {
      // What enters the load leaves it: both groups' currents change alike.
      for (int v = 0; v < valves_; ++v)
        if (s.on[v]) a[row][index[v]] = sign(v);
      ++row;
    }
    std::array<double, 8> x{};
    gauss(a, size, x);
    for (int v = 0; v < valves_; ++v)
      if (s.on[v]) r.dc[v] = x[index[v]];
    r.vP = x[iP];
    r.vN = c_.bridge ? x[iN] : 0;
    for (int p = 0; p < 3; ++p) {
      double di = 0;
      for (int v = 0; v < valves_; ++v)
        if (s.on[v] && phaseOf(v) == p) di += sign(v) * r.dc[v];
      r.u[p] = e[p] - c_.sourceR * i[p] - c_.sourceL * di;
    }
    return r;
  }

  // Fires every gated valve that is forward biased, until none is left.
  void fire(State& s, double t) const {
    for (int round = 0; round < kValves; ++round) {
      bool added = false;
      if (!carries(s)) {
        // From no current: a cathode-group and (bridge) an anode-group valve
        // together, when the voltage between their phases beats the EMF.
        int best = -1, bestPartner = -1;
        double bestMargin = 0;
        for (int v = 0; v < 3; ++v) {
          if (!gated(v, t)) continue;
          double up = emfOf(v, t) - c_.valveU0;
          if (!c_.bridge) {
            double margin = up - emf_;
            if (margin > bestMargin) { best = v; bestMargin = margin; }
            continue;
          }
          for (int m = 3; m < 6; ++m) {
            if (!gated(m, t) || phaseOf(m) == v) continue;
            double margin = up - (emfOf(phaseOf(m), t) + c_.valveU0) - emf_;
            if (margin > bestMargin) { best = v; bestPartner = m; bestMargin = margin; }
          }
        }
        if (best < 0) return;
        s.on[best] = true;
        s.current[best] = 0;
        if (bestPartner >= 0) {
          s.on[bestPartner] = true;
          s.current[bestPartner] = 0;
        }
        added = true;
      } else {
        Solution r = solve(s, t);
        for (int v = 0; v < valves_; ++v) {
          if (s.on[v] || !gated(v, t)) continue;
          int p = phaseOf(v);
          double forward = cathodeGroup(v) ? r.u[p] - r.vP : r.vN - r.u[p];
          if (forward > c_.valveU0) {
            s.on[v] = true;
            s.current[v] = 0;
            added = true;
          }
        }
      }
      if (!added) return;
    }
  }

  // One classical Runge-Kutta step of the conducting valves' currents.
  State step(const State& s, double t, double h) const {
    if (!carries(s)) return s;
    auto add = [&](const State& base, const Solution& k, double f) {
      State out = base;
      for (int v = 0; v < valves_; ++v)
        if (out.on[v]) out.current[v] += f * k.dc[v];
      return out;
    };
    Solution k1 = solve(s, t);
    Solution k2 = solve(add(s, k1, h / 2), t + h / 2);
    Solution k3 = solve(add(s, k2, h / 2), t + h / 2);
    Solution k4 = solve(add(s, k3, h), t + h);
    State out = s;
    for (int v = 0; v < valves_; ++v)
      if (out.on[v]) out.current[v] += h / 6 * (k1.dc[v] + 2 * k2.dc[v] + 2 * k3.dc[v] + k4.dc[v]);
    return out;
  }

  // Advances `s` from t by h: a valve whose current reaches zero turns off
  // at that instant (the step is cut there), a gated valve that becomes
  // forward biased fires at the start of a step.
  void advance(State& s, double t, double h) const {
    double done = 0;
    for (int cut = 0; cut < 8 && done < h; ++cut) {
      fire(s, t + done);
      double left = h - done;
      double pulse = untilNextPulse(t + done);
      bool toPulse = pulse < left - 1e-12 * h;
      if (toPulse) left = pulse;
      State next = step(s, t + done, left);
      double fraction = 1;
      int first = -1;
      for (int v = 0; v < valves_; ++v) {
        if (!s.on[v] || next.current[v] >= 0) continue;
        double f = s.current[v] / (s.current[v] - next.current[v]);
        if (f < fraction) { fraction = f; first = v; }
      }
      if (first < 0) {
        s = next;
        if (!toPulse) return;
        done += left;
        continue;
      }
      if (fraction > 1e-9) next = step(s, t + done, fraction * left);
      else next = s;
      next.current[first] = 0;
      next.on[first] = false;
      for (int v = 0; v < valves_; ++v)
        if (next.on[v] && next.current[v] <= 0) { next.on[v] = false; next.current[v] = 0; }
      if (!carries(next)) next = State{};
      s = next;
      done += fraction * left;
    }
  }

 private:
  static void gauss(double (&a)[8][9], int n, std::array<double, 8>& x) {
    for (int col = 0; col < n; ++col) {
      int pivot = col;
      for (int r = col + 1; r < n; ++r)
        if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
      for (int k = 0; k <= n; ++k) std::swap(a[col][k], a[pivot][k]);
      for (int r = col + 1; r < n; ++r) {
        double f = a[r][col] / a[col][col];
        for (int k = col; k <= n; ++k) a[r][k] -= f * a[col][k];
      }
    }
    for (int r = n - 1; r >= 0; --r) {
      double v = a[r][n];
      for (int k = r + 1; k < n; ++k) v -= a[r][k] * x[k];
      x[r] = v / a[r][r];
    }
  }

  const ReferenceConverter& c_;
  double w_, alpha_, emf_;
  int valves_;
};

// The drop per ampere of the averaged converter: commutation, source
// resistance and valves; it steers the steady-state search only.
double dropPerAmpere(const ReferenceConverter& c) {
  double x = 2 * kPi * c.fs * c.sourceL;
  return c.bridge ? 3 * x / kPi + 2 * (c.sourceR + c.valveR) : 3 * x / (2 * kPi) + c.sourceR + c.valveR;
}

}  // namespace

double referenceUd0(const ReferenceConverter& c) {
  double phaseRms = c.phasePeak / std::sqrt(2.0);
  return c.bridge ? 3 * std::sqrt(6.0) / kPi * phaseRms : 3 * std::sqrt(6.0) / (2 * kPi) * phaseRms;
}

ReferenceFigures simulateReference(const ReferenceConverter& c, double alpha, double emf, int measurePeriods) {
  Model m(c, alpha, emf);
  const double period = 1 / c.fs, w = 2 * kPi * c.fs;
  const int n = c.stepsPerPeriod;
  const double h = period / n;
  const double rho = dropPerAmpere(c);
  // The period starts 75 degrees after the natural commutation point of
  // phase a: valve a of the cathode group and valve b of the anode group
  // carry the current there, neither in a commutation.
  const double t0 = (alpha + 5 * kPi / 12) / w;
  const int topA = 0, bottomB = 4;
  State s;
  double i0 = std::max(0.0, (referenceUd0(c) * std::cos(alpha) - c.valveU0 * (c.bridge ? 2 : 1) - emf) /
                                (c.loadR + rho));
  if (i0 > 0) {
    s.on[topA] = true;
    s.current[topA] = i0;
    if (c.bridge) {
      s.on[bottomB] = true;
      s.current[bottomB] = i0;
    }
  }
  const double tolerance = 1e-6 * std::max(i0, (referenceUd0(c) + std::abs(emf)) / (c.loadR + rho) * 1e-3);

  ReferenceFigures f;
  double t = t0;
  constexpr int kMostPeriods = 600;
  int quiet = 0;  // periods in a row without a correction, each steady
  bool havePrevious = false;
  double previousMean = 0, previousOffset = 0;
  for (int p = 0; p < kMostPeriods; ++p) {
    double start = m.loadCurrent(s), sum = 0, least = start;
    for (int k = 0; k < n; ++k) {
      m.advance(s, t, h);
      t = t0 + (p * static_cast<double>(n) + k + 1) * h;
      double i = m.loadCurrent(s);
      sum += i;
      least = std::min(least, i);
    }
    double end = m.loadCurrent(s);
    double mean = sum / n;
    f.periods = p + 1;
    // In the steady state the inductances take no mean voltage: the mean
    // current is the one the mean voltage drives through R. While the
    // current flows throughout, a step of the current to the estimate of
    // that steady state saves the long decay of L/R.
    double steady = mean + c.loadL * (end - start) / (c.loadR * period);
    bool simple = s.on[topA] && !s.on[1] && !s.on[2] && (!c.bridge || (s.on[bottomB] && !s.on[3] && !s.on[5]));
    // The first step takes the averaged converter's drop per ampere; the
    // later ones the secant through the last two periods, since the drop
    // near the boundary of continuous current is not that one.
    double target = (c.loadR * steady + rho * mean) / (c.loadR + rho);
    const double offset = steady - mean;
    if (havePrevious && mean != previousMean && offset != previousOffset) {
      double secant = mean - offset * (mean - previousMean) / (offset - previousOffset);
      if (std::isfinite(secant)) target = secant;
    }
    if (least > 0 && simple && std::abs(target - mean) > tolerance) {
      havePrevious = true;
      previousMean = mean;
      previousOffset = offset;
      const double carried = c.bridge ? std::min(s.current[topA], s.current[bottomB]) : s.current[topA];
      const double delta = std::max(target - mean, -0.9 * carried);
      s.current[topA] += delta;
      if (c.bridge) s.current[bottomB] += delta;
      quiet = 0;
      continue;
    }
    quiet = std::abs(steady - mean) <= tolerance ? quiet + 1 : 0;
    if (quiet >= 2) {
      f.settled = true;
      break;
    }
  }

  // The measurement.
  measurePeriods = std::max(measurePeriods, 1);
  const int samples = n * measurePeriods;
  std::vector<double> id(samples);
  double start = m.loadCurrent(s);
  int overlapSteps = 0;
  const double tm = t;
  for (int k = 0; k < samples; ++k) {
    m.advance(s, t, h);
    t = tm + (k + 1) * h;
    id[k] = m.loadCurrent(s);
    if (static_cast<int>(s.on[0]) + s.on[1] + s.on[2] >= 2) ++overlapSteps;
  }
  double span = samples * h;
  double sum = 0;
  for (double i : id) sum += i;
  f.idMean = sum / samples;
  // The load's own equation gives the mean terminal voltage exactly.
  f.udMean = emf + c.loadR * f.idMean + c.loadL * (id.back() - start) / span;
  f.idMin = *std::min_element(id.begin(), id.end());
  f.idMax = *std::max_element(id.begin(), id.end());
  double omega = w * (c.bridge ? 6 : 3), a = 0, b = 0;
  for (int k = 0; k < samples; ++k) {
    double tk = tm + (k + 1) * h;
    a += (id[k] - f.idMean) * std::cos(omega * tk);
    b += (id[k] - f.idMean) * std::sin(omega * tk);
  }
  f.harmonicRms = std::sqrt(a * a + b * b) * 2 / samples / std::sqrt(2.0);
  f.overlap = w * overlapSteps * h / (3.0 * measurePeriods);
  return f;
}

}  // namespace tpd
