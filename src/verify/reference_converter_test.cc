#include "verify/reference_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "verify/reach_bound.h"

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;

// A 230 V (line) secondary with the testdata transformer's 1.37 mH per
// phase, a 1 H load loop.
ReferenceConverter converter(bool bridge) {
  ReferenceConverter c;
  c.bridge = bridge;
  c.phasePeak = 230 * std::sqrt(2.0) / std::sqrt(3.0);
  c.sourceL = 0.0013672676;
  c.loadR = 1;
  c.loadL = 1;
  return c;
}

double reactance(const ReferenceConverter& c) { return 2 * kPi * c.fs * c.sourceL; }

struct AngleCase {
  const char* name;
  bool bridge;
  double alpha;
};

class TextbookRelations : public testing::TestWithParam<AngleCase> {};

// Lossless valves and windings, a nearly constant current: the mean voltage
// is Ud0 cos(alpha) less the commutation drop, 3 X Id / pi for the bridge
// (six commutations a period) and 3 X Id / (2 pi) for the midpoint
// converter (three), and the overlap mu obeys
// cos(alpha) - cos(alpha + mu) = 2 X Id / (sqrt(6) Uphase) in both.
TEST_P(TextbookRelations, CommutationDropAndOverlap) {
  const AngleCase& k = GetParam();
  ReferenceConverter c = converter(k.bridge);
  const double x = reactance(c), id = 30;
  const double drop = (k.bridge ? 3 / kPi : 3 / (2 * kPi)) * x;
  const double ud0 = referenceUd0(c);
  ReferenceFigures f = simulateReference(c, k.alpha, ud0 * std::cos(k.alpha) - (drop + c.loadR) * id);
  ASSERT_TRUE(f.settled);
  EXPECT_NEAR(f.idMean, id, 0.01 * id);
  EXPECT_NEAR(f.udMean, ud0 * std::cos(k.alpha) - drop * f.idMean, 0.001 * ud0);
  double uPhase = c.phasePeak / std::sqrt(2.0);
  double mu = std::acos(std::cos(k.alpha) - 2 * x * f.idMean / (std::sqrt(6.0) * uPhase)) - k.alpha;
  EXPECT_NEAR(f.overlap, mu, 0.02 * mu);
  EXPECT_GT(f.idMin, 0);
}

// With resistance in the windings and real valves: Ud0 cos(alpha) less the
// commutation drop, the winding resistance and the valves of one path (two
// in series in the bridge, one in the midpoint converter).
TEST_P(TextbookRelations, ResistiveDropsAndThresholds) {
  const AngleCase& k = GetParam();
  ReferenceConverter c = converter(k.bridge);
  c.sourceR = 0.1583244;
  c.valveU0 = 1.5;
  c.valveR = 0.01;
  const int inPath = k.bridge ? 2 : 1;
  const double perAmpere = (k.bridge ? 3 / kPi : 3 / (2 * kPi)) * reactance(c) + inPath * (c.sourceR + c.valveR);
  const double ud0 = referenceUd0(c);
  const double id = 30;
  ReferenceFigures f = simulateReference(
      c, k.alpha, ud0 * std::cos(k.alpha) - inPath * c.valveU0 - (perAmpere + c.loadR) * id);
  ASSERT_TRUE(f.settled);
  double expected = ud0 * std::cos(k.alpha) - inPath * c.valveU0 - perAmpere * f.idMean;
  // The resistance of two phases in commutation is in parallel: a shade
  // less drop than the constant-current formula says.
  EXPECT_NEAR(f.udMean, expected, 0.004 * ud0);
  EXPECT_GE(f.udMean, expected - 0.0005 * ud0);
}

// The first harmonic of the current at the pulse frequency n fs, without
// overlap: the voltage harmonic Ud0 2/(n^2 - 1) sqrt(cos^2 a + n^2 sin^2 a)
// (amplitude) over the reactance n w L of the loop.
TEST_P(TextbookRelations, FirstHarmonicOfTheCurrent) {
  const AngleCase& k = GetParam();
  ReferenceConverter c = converter(k.bridge);
  c.sourceL = 1e-5;
  c.loadL = 0.5;
  const double n = k.bridge ? 6 : 3, w = 2 * kPi * c.fs;
  const double ud0 = referenceUd0(c);
  ReferenceFigures f = simulateReference(c, k.alpha, ud0 * std::cos(k.alpha) - c.loadR * 30);
  ASSERT_TRUE(f.settled);
  double un = ud0 * 2 / (n * n - 1) * std::hypot(std::cos(k.alpha), n * std::sin(k.alpha));
  double loop = c.loadL + (k.bridge ? 2 : 1) * c.sourceL;
  double expected = un / (n * w * loop) / std::sqrt(2.0);
  EXPECT_NEAR(f.harmonicRms, expected, 0.02 * expected);
  EXPECT_GT(f.idMax - f.idMin, 2 * std::sqrt(2.0) * f.harmonicRms * 0.9);
}

INSTANTIATE_TEST_SUITE_P(Converters, TextbookRelations,
                         testing::Values(AngleCase{"BridgeNearlyFullVoltage", true, 0.3},
                                         AngleCase{"BridgeHalfVoltage", true, 1.0},
                                         AngleCase{"BridgeLowestSpeed", true, 1.3},
                                         AngleCase{"MidpointNearlyFullVoltage", false, 0.3},
                                         AngleCase{"MidpointHalfVoltage", false, 1.0},
                                         AngleCase{"MidpointLowestSpeed", false, 1.3}),
                         [](const testing::TestParamInfo<AngleCase>& i) { return std::string(i.param.name); });

// The boundary of continuous current, Ud0 sin(alpha) (1 - (pi/m) cot(pi/m))
// / (w L) for m pulses: a tenth above it the current never stops, a tenth
// below it does.
TEST(ReferenceConverter, ContinuityBoundaryOfBothConverters) {
  for (bool bridge : {true, false}) {
    SCOPED_TRACE(bridge ? "bridge" : "midpoint");
    ReferenceConverter c = converter(bridge);
    c.sourceL = 1e-6;
    c.loadR = 0.1;
    c.loadL = 0.02;
    const double m = bridge ? 6 : 3, alpha = 0.8, ud0 = referenceUd0(c);
    const double loop = c.loadL + (bridge ? 2 : 1) * c.sourceL;
    const double boundary = ud0 * std::sin(alpha) * (1 - kPi / m / std::tan(kPi / m)) / (2 * kPi * c.fs * loop);
    // The EMF that would drive 1.1 and 0.9 of it, were the current continuous
    // (the little commutation drop counts against so small a resistance).
    const double perAmpere = c.loadR + (bridge ? 3 / kPi : 3 / (2 * kPi)) * reactance(c);
    ReferenceFigures above = simulateReference(c, alpha, ud0 * std::cos(alpha) - perAmpere * 1.1 * boundary);
    ASSERT_TRUE(above.settled);
    EXPECT_GT(above.idMin, 0);
    EXPECT_NEAR(above.idMean, 1.1 * boundary, 0.01 * boundary);
    ReferenceFigures below = simulateReference(c, alpha, ud0 * std::cos(alpha) - perAmpere * 0.9 * boundary);
    ASSERT_TRUE(below.settled);
    EXPECT_EQ(below.idMin, 0);
    EXPECT_GT(below.idMean, 0);
    // In the gaps the terminals stand at the EMF: the mean voltage is above
    // the continuous-current one.
    EXPECT_GT(below.udMean, ud0 * std::cos(alpha));
  }
}

// The figures belong to the circuit, not to the step: halving it moves
// none of them by more than 2e-5 of itself, and the steady state comes within a few
// load time constants. (A valve that fired at the step after its angle when
// the angle fell on a step boundary made both fail.)
TEST(ReferenceConverter, FiguresDoNotDependOnTheStep) {
  for (bool bridge : {true, false})
    for (double loadL : {0.52, 0.04}) {
      SCOPED_TRACE(std::string(bridge ? "bridge" : "midpoint") + ", load " + std::to_string(loadL) + " H");
      ReferenceConverter c = converter(bridge);
      c.sourceR = 0.1583244;
      c.valveU0 = 1.5;
      c.loadL = loadL;
      const double emf = 0.15 * referenceUd0(c);
      c.stepsPerPeriod = 3600;
      ReferenceFigures coarse = simulateReference(c, 1.2, emf);
      c.stepsPerPeriod = 7200;
      ReferenceFigures fine = simulateReference(c, 1.2, emf);
      ASSERT_TRUE(coarse.settled && fine.settled);
      EXPECT_LT(fine.periods, 40);
      EXPECT_NEAR(coarse.udMean, fine.udMean, 2e-5 * fine.udMean);
      EXPECT_NEAR(coarse.idMean, fine.idMean, 2e-5 * fine.idMean);
      EXPECT_NEAR(coarse.harmonicRms, fine.harmonicRms, 1e-4 * fine.harmonicRms);
    }
}

// An EMF above the no-load voltage: no valve ever conducts.
TEST(ReferenceConverter, NoCurrentAgainstTooHighAnEmf) {
  for (bool bridge : {true, false}) {
    SCOPED_TRACE(bridge ? "bridge" : "midpoint");
    ReferenceConverter c = converter(bridge);
    double emf = c.phasePeak * (bridge ? std::sqrt(3.0) : 1) + 5;
    ReferenceFigures f = simulateReference(c, 0.2, emf);
    ASSERT_TRUE(f.settled);
    EXPECT_EQ(f.idMax, 0);
    EXPECT_DOUBLE_EQ(f.udMean, emf);
  }
}

// The most current the check lets a point carry without a run holds
// against the model at the smallest angle, in continuous conduction and in
// pulses (a small loop inductance, an EMF between the no-load voltage and
// the envelope's peak, where current still flows), and is nearly reached
// where the loop has no inductance to speak of.
TEST(ReferenceConverter, TheMeanCurrentStaysUnderTheCheckBound) {
  const struct {
    const char* name;
    bool bridge;
    double emfShare, loadL, loadR;  // EMF as a share of Ud0
    double tightAtLeast;            // the model's current as a share of the bound
  } cases[] = {
      {"bridge, continuous", true, 0.5, 1, 1, 0.9},
      {"bridge, a small inductance", true, 0.9, 0.001, 1, 0.9},
      {"bridge, pulses above Ud0", true, 1.02, 0.001, 1, 0.5},
      {"bridge, a large resistance", true, 0.1, 1, 400, 0.9},
      {"midpoint, continuous", false, 0.5, 1, 1, 0.9},
      {"midpoint, pulses above Ud0", false, 1.1, 0.001, 1, 0.5},
      {"midpoint, a large resistance", false, 0.1, 1, 400, 0.9},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ReferenceConverter c = converter(k.bridge);
    c.sourceL = 1e-6;  // overlap would only lower the current
    c.loadL = k.loadL;
    c.loadR = k.loadR;
    const double emf = k.emfShare * referenceUd0(c);
    const double most = largestMeanCurrent(k.bridge, c.phasePeak, c.loadR, emf);
    ReferenceFigures f = simulateReference(c, 0, emf, 4);
    ASSERT_TRUE(f.settled);
    EXPECT_LE(f.idMean, most * 1.002);
    EXPECT_GE(f.idMean, k.tightAtLeast * most) << f.idMean << " A against " << most << " A";
  }
}

}  // namespace
}  // namespace tpd
