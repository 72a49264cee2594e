#include "verify/check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>

#include "verify/design_fixture.h"

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;

// A scripted converter in place of the simulator: for each operating point
// of the netlist the terminal voltage is ud0 cos(alpha) less a drop per
// ampere of the starting current, with a sixth harmonic on the current.
struct AveragedConverter : CircuitSimulator {
  double ud0 = 310, dropPerAmpere = 0.5, ripple = 0.1, equalizing = 1;
  std::string failWith;
  int runs = 0;

  SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                       double stopTime) override {
    ++runs;
    SimulationResult r;
    if (!failWith.empty()) {
      r.error = failWith;
      return r;
    }
    std::vector<double> alpha, current;
    std::smatch m;
    std::regex point(R"(\* operating point \d+: alpha ([-0-9.e]+) rad)"), start(R"(\nLdr\d+ \S+ \S+ \S+ ic=([-0-9.e]+))");
    for (auto it = std::sregex_iterator(netlist.begin(), netlist.end(), point); it != std::sregex_iterator(); ++it)
      alpha.push_back(std::stod((*it)[1]));
    for (auto it = std::sregex_iterator(netlist.begin(), netlist.end(), start); it != std::sregex_iterator(); ++it)
      current.push_back(std::stod((*it)[1]));
    for (double t = 0; t <= stopTime + 1e-12; t += 1e-5) r.time.push_back(t);
    for (const std::string& name : vectors) {
      int k = std::stoi(name.substr(name[0] == 'v' ? 3 : 1)) - 1;  // j1, b1, vid1#branch, vir1#branch
      std::vector<double>& v = r.vectors[name];
      for (double t : r.time) {
        if (name[0] == 'j') v.push_back(ud0 * std::cos(alpha[k]) - dropPerAmpere * current[k]);
        else if (name[0] == 'b') v.push_back(0);
        else if (name.rfind("vid", 0) == 0)
          v.push_back(std::max(0.0, current[k] + ripple * std::sin(2 * kPi * 300 * t)));
        else v.push_back(equalizing);
      }
    }
    r.ok = true;
    return r;
  }
};

Circuit bridge(int code = 5) { return *circuitFromDesign(finishedDesign(code)).circuit; }

TEST(Check, FindsTheAnglesAndTheEmfOfTheOperatingPoints) {
  AveragedConverter sim;
  Circuit c = bridge();
  CheckOutcome out = runCheck(c, sim);
  ASSERT_TRUE(out.result) << out.error;
  const CheckResult& r = *out.result;
  // ud0 cos(alpha) - 0.5 In = Ke w + R In at both speeds.
  double r30 = c.loadR() * 30 + 0.5 * 30;
  EXPECT_NEAR(std::cos(r.lowestFull.alpha), (c.Ke * c.Wmin + r30) / 310, 0.01);
  EXPECT_NEAR(std::cos(r.nominal.alpha), (c.Ke * c.Wn + r30) / 310, 0.01);
  EXPECT_TRUE(r.lowestFull.reached && r.nominal.reached && r.lowestLeast.reached);
  // Point 2 keeps the angle of point 1 and moves the EMF to Ismin.
  EXPECT_EQ(r.lowestLeast.alpha, r.lowestFull.alpha);
  EXPECT_NEAR(310 * std::cos(r.lowestLeast.alpha) - 0.5 * 3 - r.lowestLeast.emf, c.loadR() * 3, 0.03 * c.loadR() * 3 + 0.05);
  EXPECT_NEAR(r.lowestFull.rippleRmsPercent, 0.1 / std::sqrt(2.0) / 30 * 100, 1e-3);
  EXPECT_NEAR(r.lowestFull.ripplePP, 0.2, 1e-3);
  EXPECT_TRUE(r.rippleOk && r.continuityOk && r.nominalOk);
  EXPECT_FALSE(r.equalizingOk.has_value());
  EXPECT_LT(r.searchRuns, 16);
  EXPECT_EQ(sim.runs, r.searchRuns + 1);  // and the final run of the three points
  EXPECT_NE(r.netlist.find(".control"), std::string::npos);
}

TEST(Check, ASecondaryTooLowForTheNominalPointIsNotReachedAtAngleZero) {
  AveragedConverter sim;
  sim.ud0 = 200;  // below the 196 V of rated speed plus the drops at In
  CheckOutcome out = runCheck(bridge(), sim);
  ASSERT_TRUE(out.result) << out.error;
  const CheckResult& r = *out.result;
  EXPECT_FALSE(r.nominal.reached);
  EXPECT_EQ(r.nominal.alpha, 0);
  EXPECT_LT(r.nominal.idMean, 30);  // the current it gives there
  EXPECT_FALSE(r.nominalOk);
  EXPECT_TRUE(r.lowestFull.reached);
}

TEST(Check, VerdictsOfRippleContinuityAndEqualizingCurrent) {
  AveragedConverter sim;
  sim.ripple = 4;  // 9.4 % of In, and down to zero at Ismin = 3 A
  sim.equalizing = 3.5;
  CheckOutcome out = runCheck(bridge(7), sim);
  ASSERT_TRUE(out.result) << out.error;
  const CheckResult& r = *out.result;
  EXPECT_FALSE(r.rippleOk);
  EXPECT_FALSE(r.lowestLeast.continuous);
  EXPECT_FALSE(r.continuityOk);
  ASSERT_TRUE(r.equalizingOk.has_value());
  EXPECT_FALSE(*r.equalizingOk);  // 3.5 A against Iur = 3 A
  EXPECT_NEAR(*r.iurMean, 3.5, 1e-9);
}

TEST(Check, AFailedSimulationIsReportedWithItsReason) {
  AveragedConverter sim;
  sim.failWith = "the simulation did not converge: Timestep too small";
  CheckOutcome out = runCheck(bridge(), sim);
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.error, "the simulation did not converge: Timestep too small");
}

}  // namespace
}  // namespace tpd
