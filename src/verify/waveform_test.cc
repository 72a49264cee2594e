/*
 * Checks the waveform figures against signals whose answers are known in closed form, and the
 * interpolation at window edges against a small triangle worked by hand.
 */
#include "verify/waveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;

// Samples of f on [0, 0.04] at uneven steps, as a simulator gives them.
struct Sampled {
  explicit Sampled(const std::function<double(double)>& f) {
    // The step varies between 0.1e-5 and 1.9e-5 but stays positive, so the loop ends.
    for (double x = 0; x < 0.04; x += 1e-5 * (1 + 0.9 * std::sin(x * 7919))) {
      t.push_back(x);
      y.push_back(f(x));
    }
    // The loop stops short of 0.04, so the end point is added exactly.
    t.push_back(0.04);
    y.push_back(f(0.04));
  }
  // The spans point into t and y, so the Sampled object must outlive the Waveform.
  Waveform w() const { return {t, y}; }
  std::vector<double> t, y;
};

TEST(Waveform, MeanMinMaxAndHarmonicOfKnownSignals) {
  const double w300 = 2 * kPi * 300;
  const struct {
    const char* what;
    std::function<double(double)> f;
    double mean, min, max, rms300;
  } cases[] = {
      {"constant", [](double) { return 30.0; }, 30, 30, 30, 0},
      {"sine at 300 Hz", [&](double t) { return 2 * std::sin(w300 * t); }, 0, -2, 2, 2 / std::sqrt(2.0)},
      {"large mean and a small ripple", [&](double t) { return 30 + 0.1 * std::cos(w300 * t + 0.3); }, 30, 29.9,
       30.1, 0.1 / std::sqrt(2.0)},
      {"another harmonic only", [](double t) { return 5 * std::sin(2 * kPi * 600 * t); }, 0, -5, 5, 0},
  };
  for (const auto& c : cases) {
    Sampled s(c.f);
    // The 0.02 s window holds 6 whole periods of 300 Hz and 12 of 600 Hz. Only so do the sines
    // average to 0 and the 600 Hz signal add nothing at 300 Hz.
    EXPECT_NEAR(meanOver(s.w(), 0.01, 0.03), c.mean, 1e-4) << c.what;
    EXPECT_NEAR(minOver(s.w(), 0.01, 0.03), c.min, 1e-3) << c.what;
    EXPECT_NEAR(maxOver(s.w(), 0.01, 0.03), c.max, 1e-3) << c.what;
    EXPECT_NEAR(harmonicRms(s.w(), 0.01, 0.03, w300), c.rms300, 1e-4) << c.what;
  }
}

TEST(Waveform, WindowEdgesAreInterpolatedBetweenSamples) {
  std::vector<double> t = {0, 1, 2}, y = {0, 10, 0};
  Waveform w{t, y};
  EXPECT_DOUBLE_EQ(valueAt(w, 0.5), 5);
  EXPECT_DOUBLE_EQ(valueAt(w, -1), 0);
  EXPECT_DOUBLE_EQ(valueAt(w, 3), 0);
  // Edges at 5 and the peak at 10 give two trapezoids of 0.5 * 7.5, over a width of 1.
  EXPECT_DOUBLE_EQ(meanOver(w, 0.5, 1.5), 7.5);  // the top of a triangle
  EXPECT_DOUBLE_EQ(minOver(w, 0.5, 1.5), 5);
  EXPECT_DOUBLE_EQ(maxOver(w, 0.5, 1.5), 10);
}

}  // namespace
}  // namespace tpd
