/*
 * Integrates a circuit of R-L-EMF branches and switching valves in time by solving one linear
 * system per step. Steps are cut so that they also end at firing angles, and within a step valves
 * are flipped one at a time, with a new solution after each flip, until their states agree with
 * it. The stored branch currents feed the next step as its previous values. Nodes have to exist
 * before a run uses a branch or valve that names them.
 */
#include "verify/reference_network.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGateWidth = kPi / 2;
// Every node leaks this conductance to the reference, so that a node no
// conducting valve reaches still has a voltage.
constexpr double kLeak = 1e-9;

// Gaussian elimination with partial pivoting of the n x (n + 1) system.
bool gauss(std::vector<double>& a, int n, std::vector<double>& x) {
  auto at = [&](int r, int c) -> double& { return a[static_cast<std::size_t>(r) * (n + 1) + c]; };
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::abs(at(r, col)) > std::abs(at(pivot, col))) pivot = r;
    // After the row search a zero pivot means the whole remaining column is zero, so there is no
    // unique solution and x is left untouched.
    if (at(pivot, col) == 0) return false;
    if (pivot != col)
      for (int k = 0; k <= n; ++k) std::swap(at(col, k), at(pivot, k));
    for (int r = col + 1; r < n; ++r) {
      double f = at(r, col) / at(col, col);
      if (f == 0) continue;
      for (int k = col; k <= n; ++k) at(r, k) -= f * at(col, k);
    }
  }
  x.assign(n, 0);
  for (int r = n - 1; r >= 0; --r) {
    double v = at(r, n);
    for (int k = r + 1; k < n; ++k) v -= at(r, k) * x[k];
    x[r] = v / at(r, r);
  }
  return true;
}

}  // namespace

// The returned index is valid in both branches_ and current_, which grow together.
int ReferenceNetwork::branch(int a, int b, double r, double l, std::function<double(double)> e, double i0) {
  branches_.push_back({a, b, r, l, std::move(e)});
  current_.push_back(i0);
  return static_cast<int>(branches_.size()) - 1;
}

// A negative u0 selects the network's threshold, so an explicit 0 still gives a valve without one.
void ReferenceNetwork::valve(int anode, int cathode, double fire, double u0) {
  valves_.push_back({anode, cathode, fire, u0 >= 0 ? u0 : valveU0_});
}

bool ReferenceNetwork::gated(const Valve& v, double t) const {
  double since = std::fmod(2 * kPi * fs_ * t - v.fire, 2 * kPi);
  if (since < 0) since += 2 * kPi;
  // Rounding can put an instant at the firing angle just below a full turn; counting it as zero
  // turns the gate on there instead of a step later.
  if (since > 2 * kPi - 1e-9) since = 0;
  return since < kGateWidth;
}

// Time to the nearest coming firing angle, at most one period. At 50 Hz, a valve with fire = pi/2
// seen from t = 0 has since = 3 pi/2, which leaves pi/2, or 5 ms.
double ReferenceNetwork::untilNextPulse(double t) const {
  double least = 2 * kPi;
  for (const Valve& v : valves_) {
    double since = std::fmod(2 * kPi * fs_ * t - v.fire, 2 * kPi);
    if (since < 0) since += 2 * kPi;
    if (since > 2 * kPi - 1e-9) since = 0;
    // A valve exactly at its angle is passed over, since its next pulse is a full period away, the
    // starting value of least.
    if (since > 0) least = std::min(least, 2 * kPi - since);
  }
  return least / (2 * kPi * fs_);
}

bool ReferenceNetwork::solve(double t, double h, std::vector<double>& currents, std::vector<double>& voltages,
                             std::vector<double>& valveCurrents) const {
  const int nv = nodes_, nb = static_cast<int>(branches_.size());
  std::vector<int> onIndex(valves_.size(), -1);
  int n = nv + nb;
  // Only conducting valves get an unknown and a row: 3 nodes, 4 branches and 2 conducting valves
  // make n = 9, the valve currents at 7 and 8.
  for (std::size_t k = 0; k < valves_.size(); ++k)
    if (valves_[k].on) onIndex[k] = n++;
  std::vector<double> a(static_cast<std::size_t>(n) * (n + 1), 0);
  auto at = [&](int r, int c) -> double& { return a[static_cast<std::size_t>(r) * (n + 1) + c]; };
  // Rows 0..nv-1: the currents leaving each node.
  for (int k = 0; k < nv; ++k) at(k, k) = kLeak;
  auto leaves = [&](int node, int unknown, double sign) {
    // Node 0 has no row or column, its voltage being zero by definition.
    if (node > 0) at(node - 1, unknown) += sign;
  };
  for (int k = 0; k < nb; ++k) {
    const Branch& br = branches_[k];
    const int row = nv + k, col = nv + k;
    leaves(br.a, col, 1);
    leaves(br.b, col, -1);
    // v(a) - v(b) - (R + L/h) i = -(L/h) i_prev - e(t + h)
    if (br.a > 0) at(row, br.a - 1) += 1;
    if (br.b > 0) at(row, br.b - 1) -= 1;
    // Backward Euler turns the inductance into a resistance L/h: 1 mH at h = 10 us adds 100 ohm.
    at(row, col) = -(br.r + br.l / h);
    at(row, n) = -(br.l / h) * current_[k] - (br.e ? br.e(t + h) : 0);
  }
  for (std::size_t k = 0; k < valves_.size(); ++k) {
    if (onIndex[k] < 0) continue;
    const Valve& v = valves_[k];
    const int u = onIndex[k];
    leaves(v.anode, u, 1);
    leaves(v.cathode, u, -1);
    // v(anode) - v(cathode) - Rdt i = U0
    if (v.anode > 0) at(u, v.anode - 1) += 1;
    if (v.cathode > 0) at(u, v.cathode - 1) -= 1;
    // With a zero slope resistance this diagonal is zero, which the row exchanges in gauss cope
    // with.
    at(u, u) = -valveR_;
    at(u, n) = v.u0;
  }
  std::vector<double> x;
  if (!gauss(a, n, x)) return false;
  voltages.assign(x.begin(), x.begin() + nv);
  currents.assign(x.begin() + nv, x.begin() + nv + nb);
  valveCurrents.assign(valves_.size(), 0);
  for (std::size_t k = 0; k < valves_.size(); ++k)
    if (onIndex[k] >= 0) valveCurrents[k] = x[onIndex[k]];
  return true;
}

void ReferenceNetwork::step(double t, double h) {
  std::vector<double> currents, voltages, valveCurrents;
  auto v = [&](int node) { return node == 0 ? 0.0 : voltages[node - 1]; };
  // The valves' states for this step: a conducting valve whose current
  // would reverse turns off, a gated valve that would be forward biased
  // fires; until nothing changes.
  for (int round = 0; round < 4 * static_cast<int>(valves_.size()) + 1; ++round) {
    if (!solve(t, h, currents, voltages, valveCurrents)) break;
    int worst = -1;
    double worstValue = 0;
    for (std::size_t k = 0; k < valves_.size(); ++k) {
      const Valve& valve = valves_[k];
      // Positive when the valve's state contradicts the solution: a reverse current while on, or a
      // forward voltage above the threshold while off.
      double value = valve.on ? -valveCurrents[k] : v(valve.anode) - v(valve.cathode) - valve.u0;
      if (!valve.on && !gated(valve, t + h)) continue;
      if (value > worstValue) {
        worst = static_cast<int>(k);
        worstValue = value;
      }
    }
    if (worst < 0) break;
    // Only the largest contradiction is flipped, because one change can remove the others.
    valves_[worst].on = !valves_[worst].on;
  }
  if (currents.size() != current_.size()) return;  // no solution at all: the state stays
  current_ = currents;
  voltage_ = voltages;
  for (std::size_t k = 0; k < valves_.size(); ++k) valves_[k].current = valveCurrents[k];
}

void ReferenceNetwork::run(double& t, double span, double h, const std::function<void(double, double)>& afterStep) {
  const double end = t + span;
  // The tolerance keeps rounding in t from adding a last sliver of a step.
  while (t < end - 1e-12 * h) {
    double dt = std::min({h, end - t, untilNextPulse(t)});
    if (dt <= 0) dt = std::min(h, end - t);
    step(t, dt);
    t += dt;
    if (afterStep) afterStep(t, dt);
  }
}

}  // namespace tpd
