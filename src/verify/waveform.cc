#include "verify/waveform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tpd {
namespace {

// Calls f(t, y) for the window's end points and every sample inside it.
template <class F>
void eachPoint(Waveform w, double from, double to, F f) {
  f(from, valueAt(w, from));
  for (std::size_t i = 0; i < w.t.size(); ++i)
    if (w.t[i] > from && w.t[i] < to) f(w.t[i], w.y[i]);
  f(to, valueAt(w, to));
}

// Integral of g(t, y(t)) with y linear between samples: the trapezoid
// rule on g at the points.
template <class G>
double integral(Waveform w, double from, double to, G g) {
  double sum = 0, pt = 0, pv = 0;
  bool first = true;
  eachPoint(w, from, to, [&](double t, double y) {
    double v = g(t, y);
    if (!first) sum += (t - pt) * (v + pv) / 2;
    first = false;
    pt = t;
    pv = v;
  });
  return sum;
}

}  // namespace

double valueAt(Waveform w, double t) {
  if (w.t.empty()) return 0;
  if (t <= w.t.front()) return w.y.front();
  if (t >= w.t.back()) return w.y.back();
  std::size_t i = std::upper_bound(w.t.begin(), w.t.end(), t) - w.t.begin();
  double t0 = w.t[i - 1], t1 = w.t[i];
  if (t1 == t0) return w.y[i];
  return w.y[i - 1] + (w.y[i] - w.y[i - 1]) * (t - t0) / (t1 - t0);
}

double meanOver(Waveform w, double from, double to) {
  return integral(w, from, to, [](double, double y) { return y; }) / (to - from);
}

double minOver(Waveform w, double from, double to) {
  double m = std::numeric_limits<double>::infinity();
  eachPoint(w, from, to, [&](double, double y) { m = std::min(m, y); });
  return m;
}

double maxOver(Waveform w, double from, double to) {
  double m = -std::numeric_limits<double>::infinity();
  eachPoint(w, from, to, [&](double, double y) { m = std::max(m, y); });
  return m;
}

double harmonicRms(Waveform w, double from, double to, double omega) {
  // The mean is taken out first: a large mean would otherwise leak into the
  // small harmonic through the uneven steps.
  double mean = meanOver(w, from, to);
  double a = integral(w, from, to, [&](double t, double y) { return (y - mean) * std::cos(omega * t); });
  double b = integral(w, from, to, [&](double t, double y) { return (y - mean) * std::sin(omega * t); });
  double span = to - from;
  return std::sqrt(a * a + b * b) * 2 / span / std::sqrt(2.0);
}

}  // namespace tpd
