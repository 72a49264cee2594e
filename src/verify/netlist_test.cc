/*
 * Builds netlists for fixture designs and checks their text, without running a simulator. Most
 * tests use the single point kPoint and the default window, then search for whole netlist lines or
 * count lines by prefix. Expected numbers are literals or are recomputed from the circuit formulas
 * and printed with nine significant digits, as the builder prints them. A change of number format,
 * node name or line layout in the builder therefore shows up here.
 */
#include "verify/netlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "verify/design_fixture.h"

namespace tpd {
namespace {

// getline drops the newlines and gives no empty element after the final one, so back() is the last
// real line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// rfind with position 0 matches the prefix at the line start alone. The size test comes before the
// subtraction, which would wrap around on a line shorter than the suffix.
int count(const std::string& text, const std::string& prefix, const std::string& suffix = "") {
  int n = 0;
  for (const std::string& l : lines(text))
    if (l.rfind(prefix, 0) == 0 && l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
      ++n;
  return n;
}

// Callers put "\n" at the front of a piece to tie it to the start of a line; a "\n" at its end
// also rules out extra fields.
bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// With `sat` 2 both equalizing reactors keep their inductance; 1 turns the one carrying the load
// current into a plain resistance.
Circuit circuit(int code, float sat = 2) {
  DesignState s = finishedDesign(code);
  s.SatAnswer = sat;
  return *circuitFromDesign(s).circuit;
}

const OperatingPoint kPoint{1.0, 19.64, 30};

// A midpoint group has 3 valves and a bridge 6, doubled where a reverse converter is present: 6
// for code 1, 12 for codes 6 and 7. Only code 6 feeds the reverse converter from a second supply.
TEST(Netlist, TheNineCircuitsHaveTheirValvesSuppliesAndReactors) {
  const struct {
    int code;
    int valves;
    bool secondSupply, equalizing;
  } cases[] = {
      {0, 3, false, false}, {1, 6, false, true},  {2, 3, false, false}, {3, 6, false, false}, {4, 6, false, false},
      {5, 6, false, false}, {6, 12, true, true},  {7, 12, false, true}, {8, 6, false, false},
  };
  for (const auto& k : cases) {
    std::string n = buildNetlist(circuit(k.code), {&kPoint, 1}, {}, false);
    EXPECT_EQ(count(n, "X", " valve"), k.valves) << k.code;
    EXPECT_EQ(count(n, "Vp1"), 3) << k.code;
    EXPECT_EQ(count(n, "Vq1"), k.secondSupply ? 3 : 0) << k.code;
    EXPECT_EQ(has(n, "\nLur1_1 "), k.equalizing) << k.code;
    EXPECT_EQ(has(n, "\nLur2_1 "), k.equalizing) << k.code;
    EXPECT_EQ(has(n, "\nVir1 "), k.equalizing) << k.code;
    // The load loop: smoothing reactor, armature and back EMF, current sense.
    EXPECT_TRUE(has(n, "\nLdr1 j1 d1 0.5 ic=30\n")) << k.code;
    // Bridges, codes 3 and up, return the load current to their own terminal b1; the midpoint
    // circuits return it to ground.
    EXPECT_TRUE(has(n, "\nVemf1 k1 " + std::string(k.code >= 3 ? "b1" : "0") + " 19.64\n")) << k.code;
    EXPECT_EQ(lines(n).back(), ".end") << k.code;
    EXPECT_FALSE(has(n, ".control")) << k.code;
  }
}

TEST(Netlist, TheSupplyIsTheSecondaryBehindItsPhaseImpedanceWithConsistentStartCurrents) {
  std::string bridge = buildNetlist(circuit(5), {&kPoint, 1}, {}, false);
  // Peak phase voltage from 230 V line to line: 230 * sqrt(2) / sqrt(3), about 187.8 V. The sine's
  // phase is alpha plus 45 degrees, here 57.3 + 45 = 102.3.
  double peak = 230 * std::sqrt(2.0 / 3.0);
  char expected[128];
  std::snprintf(expected, sizeof expected, "\nVp1a sp1a 0 sin(0 %.9g 50 0 0 %.9g)\n", peak, (1.0 + M_PI / 4) * 180 / M_PI);
  EXPECT_TRUE(has(bridge, expected)) << bridge;
  EXPECT_TRUE(has(bridge, "\nRp1a sp1a rp1a 0.158324406\n"));
  // The bridge starts with phase a feeding the current and phase b taking it back.
  EXPECT_TRUE(has(bridge, "\nLp1a rp1a p1a 0.00136726757 ic=30\n"));
  EXPECT_TRUE(has(bridge, "\nLp1b rp1b p1b 0.00136726757 ic=-30\n"));
  EXPECT_TRUE(has(bridge, "\nLp1c rp1c p1c 0.00136726757 ic=0\n"));
  // In a midpoint circuit the current returns through ground, so phase b starts at zero instead of
  // -30 A.
  std::string midpoint = buildNetlist(circuit(0), {&kPoint, 1}, {}, false);
  EXPECT_TRUE(has(midpoint, "\nLp1b rp1b p1b 0.00136726757 ic=0\n"));
  // The transformerless bridge: the current-limiting reactor in each phase.
  EXPECT_TRUE(has(buildNetlist(circuit(3), {&kPoint, 1}, {}, false), "\nLp1a rp1a p1a 0.00200000009 ic=30\n"));
}

TEST(Netlist, GatePulsesFollowTheFiringAngleOfEachConverter) {
  // Angles become times at 20 ms per 360 degrees. Phase a's pulse ends at 75 degrees, 4.1667 ms;
  // phase b fires at 105 degrees, 5.8333 ms. The 90 degree width is 5 ms, less two 1 us edges:
  // 0.004998.
  std::string n = buildNetlist(circuit(7), {&kPoint, 1}, {}, false);
  // Time zero is 45 degrees after the natural point of phase a: its valve,
  // fired 15 degrees before, is on at the start (its pulse ends 75 degrees later).
  EXPECT_TRUE(has(n, "\nVgtf1a gtf1a 0 pulse(1 0 0.00416666667 1e-06 1e-06 0.014998 0.02)\n")) << n;
  // Phase b fires 120 degrees after phase a, whatever the angle.
  EXPECT_TRUE(has(n, "\nVgtf1b gtf1b 0 pulse(0 1 0.00583333333 1e-06 1e-06 0.004998 0.02)\n"));
  // The reverse converter at pi - alpha: its anode-group valve of phase a.
  double fire = 7 * M_PI / 6 + (M_PI - 1.0) - (1.0 + M_PI / 4);
  char expected[96];
  // `fire` is about 4.02 rad, or 12.8 ms. It needs no wrapping, and its pulse ends before the
  // period does, so the 0-to-1 form is expected.
  std::snprintf(expected, sizeof expected, "\nVgrr1a grr1a 0 pulse(0 1 %.9g ", fire / (2 * M_PI * 50));
  EXPECT_TRUE(has(n, expected)) << expected;
}

TEST(Netlist, ASaturatingEqualizingReactorIsItsResistanceWhereTheLoadCurrentFlows) {
  std::string n = buildNetlist(circuit(6, 1), {&kPoint, 1}, {}, false);
  EXPECT_TRUE(has(n, "\nRur1_1 b1 nf1 0.0500000007\n"));
  EXPECT_FALSE(has(n, "\nLur1_1 "));
  // The second reactor carries no load current, so it keeps its inductance and starts from zero
  // current.
  EXPECT_TRUE(has(n, "\nLur2_1 mur2_1 b1 0.00999999978 ic=0\n"));
}

TEST(Netlist, TheValveIsASwitchedDiodeWithTheThresholdAtRatedCurrent) {
  std::string n = buildNetlist(circuit(5), {&kPoint, 1}, {}, false);
  // The saturation current is chosen so that the junction drops 1.5 V at 30 A: 30 * exp(-1.5 /
  // 0.05173), about 7.7e-12 A. The series resistance adds its drop on top.
  char expected[96];
  std::snprintf(expected, sizeof expected, "\n.model valve d is=%.9g n=2 rs=0.00999999978 cjo=10n\n",
                30 * std::exp(-1.5 / (2 * 0.025865)));
  EXPECT_TRUE(has(n, expected)) << n;
  // For a 20 ms period: output step 1/1000 of it, stop after 2 + 2 periods, largest internal step
  // 1/400.
  EXPECT_TRUE(has(n, "\n.tran 2e-05 0.08 0 5e-05 uic\n"));
}

TEST(Netlist, SeveralPointsAreCopiesAndTheFileCarriesItsFigures) {
  OperatingPoint points[] = {kPoint, {0.5, 100, 10}};
  // One settling and two measured periods at 50 Hz put the measurement between 0.02 and 0.06 s.
  // Code 1 has 6 valves per copy, hence 12 for two points.
  std::string n = buildNetlist(circuit(1), points, {1, 2}, true);
  EXPECT_EQ(count(n, "X", " valve"), 12);
  EXPECT_TRUE(has(n, "\nVemf2 k2 0 100\n"));
  EXPECT_TRUE(has(n, "\n.save v(j1) i(vid1) i(vir1) v(j2) i(vid2) i(vir2)\n"));
  EXPECT_TRUE(has(n, "\n.control\nrun\n"));
  EXPECT_TRUE(has(n, "\nmeas tran ud_mean_2 avg ud2 from=0.02 to=0.06\n"));
  EXPECT_TRUE(has(n, "\necho tpd point 2 iur_mean $&iur_mean_2\n"));
  EXPECT_TRUE(has(n, "\n.endc\n.end\n"));
}

}  // namespace
}  // namespace tpd
