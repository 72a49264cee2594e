#include "verify/netlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

TEST(Netlist, TheNineCircuitsHaveTheirValvesSuppliesAndReactors) {
  const struct {
    int code;
    int valves;
    bool secondSupply;
    int coils;
    std::size_t phaseWindings;  // the secondary phase currents read
  } cases[] = {
      {0, 3, false, 0, 3}, {1, 6, false, 2, 3},  {2, 3, false, 0, 3}, {3, 6, false, 0, 0}, {4, 6, false, 0, 0},
      {5, 6, false, 0, 3}, {6, 12, true, 2, 6},  {7, 12, false, 4, 3}, {8, 6, false, 0, 3},
  };
  for (const auto& k : cases) {
    std::string n = buildNetlist(circuit(k.code), {&kPoint, 1}, {}, false);
    EXPECT_EQ(count(n, "X", " valve"), k.valves) << k.code;
    EXPECT_EQ(count(n, "Vp"), 3) << k.code;
    EXPECT_EQ(count(n, "Vq"), k.secondSupply ? 3 : 0) << k.code;
    EXPECT_EQ(count(n, "Lur"), k.coils) << k.code;
    // Each phase winding read is a winding of the netlist, and saved.
    const PointVectors v = pointVectors(circuit(k.code));
    EXPECT_EQ(v.phaseCurrents.size(), k.phaseWindings) << k.code;
    for (const std::string& phase : v.phaseCurrents) {
      const std::string name = phase.substr(0, phase.find('#'));
      EXPECT_EQ(count(n, "L" + name.substr(1) + " r" + name.substr(1) + " "), 1) << phase;
      EXPECT_TRUE(has(n, " i(" + name + ")")) << phase;
    }
    // The load loop: smoothing reactor, armature and back EMF, current sense.
    EXPECT_TRUE(has(n, "\nLdr j d 0.5 ic={i0}\n")) << k.code;
    EXPECT_TRUE(has(n, "\nVemf k " + std::string(k.code >= 3 ? "b" : "0") + " {emf}\n")) << k.code;
    EXPECT_TRUE(has(n, "\n.param alpha=1 emf=19.64 i0=30\n")) << k.code;
    EXPECT_EQ(lines(n).back(), ".end") << k.code;
    EXPECT_FALSE(has(n, ".control")) << k.code;
  }
}

// Each equalizing coil holds half its loop's reactor, in the leads the
// schematic draws it in; the second star point of the cross circuit floats.
TEST(Netlist, EqualizingCoilsSitWhereTheSchematicDrawsThem) {
  const struct {
    int code;
    std::vector<std::string> pieces;
  } cases[] = {
      // Either side of the load tap.
      {1, {"\nRfp fk u1 0.001\n", "\nRur1 u1 mur1 0.0250000004\n", "\nLur1 mur1 j 0.00499999989 ic={i0}\n", "\nLur2 mur2 u2 0.00499999989 ic=0\n",
           "\nRur2 j mur2 0.0250000004\n", "\nRrp u2 ra 0.001\n"}},
      // The two outer leads; secondary 2 referenced through 1 MOhm only.
      {6, {"\nLur1 mur1 j 0.00499999989 ic={i0}\n", "\nRrp rk b 0.001\n", "\nRur2 j mur2 0.0250000004\n", "\nRrm u2 ra 0.001\n",
           "\nRnq nq 0 1000000\n", "\nVqa sqa nq sin("}},
      // One coil in each lead of each bridge.
      {7, {"\nLur1 mur1 j 0.00499999989 ic={i0}\n", "\nRur2 b mur2 0.0250000004\n", "\nLur2 mur2 u2 0.00499999989 ic={i0}\n",
           "\nRfm u2 fa 0.001\n", "\nRrp rk u3 0.001\n", "\nLur3 mur3 b 0.00499999989 ic=0\n", "\nRur4 j mur4 0.0250000004\n",
           "\nRrm u4 ra 0.001\n"}},
  };
  for (const auto& k : cases) {
    std::string n = buildNetlist(circuit(k.code), {&kPoint, 1}, {}, false);
    for (const std::string& piece : k.pieces) EXPECT_TRUE(has(n, piece)) << k.code << piece << n;
    // Only the first secondary's star point is on ground.
    EXPECT_TRUE(has(n, "\nVpa spa 0 sin(")) << k.code;
    EXPECT_FALSE(has(n, "\nVqa sqa 0 ")) << k.code;
  }
  PointVectors seven = pointVectors(circuit(7));
  EXPECT_EQ(seven.equalizingLoops, (std::vector<std::string>{"@rrm[i]", "@rrp[i]"}));
  EXPECT_EQ(pointVectors(circuit(1)).converters.back().minusCurrent, "");
}

TEST(Netlist, TheSupplyIsTheSecondaryBehindItsPhaseImpedanceWithConsistentStartCurrents) {
  std::string bridge = buildNetlist(circuit(5), {&kPoint, 1}, {}, false);
  double peak = 230 * std::sqrt(2.0 / 3.0);
  char expected[128];
  std::snprintf(expected, sizeof expected, "\nVpa spa 0 sin(0 %.9g 50 0 0 {(alpha+0.785398163)*57.2957795+0})\n", peak);
  EXPECT_TRUE(has(bridge, expected)) << bridge;
  EXPECT_TRUE(has(bridge, "\nRpa spa rpa 0.158324406\n"));
  // The bridge starts with phase a feeding the current and phase b taking it back.
  EXPECT_TRUE(has(bridge, "\nLpa rpa pa 0.00136726757 ic={i0}\n"));
  EXPECT_TRUE(has(bridge, "\nLpb rpb pb 0.00136726757 ic={-i0}\n"));
  EXPECT_TRUE(has(bridge, "\nLpc rpc pc 0.00136726757 ic=0\n"));
  std::string midpoint = buildNetlist(circuit(0), {&kPoint, 1}, {}, false);
  EXPECT_TRUE(has(midpoint, "\nLpb rpb pb 0.00136726757 ic=0\n"));
  // The transformerless bridge: the current-limiting reactor in each phase.
  EXPECT_TRUE(has(buildNetlist(circuit(3), {&kPoint, 1}, {}, false), "\nLpa rpa pa 0.00200000009 ic={i0}\n"));
}

TEST(Netlist, GatePulsesFollowTheFiringAngleOfEachConverter) {
  std::string n = buildNetlist(circuit(7), {&kPoint, 1}, {}, false);
  // Time zero is 45 degrees after the natural point of phase a less 60: its
  // valve is on at the start (its pulse ends 75 degrees later).
  EXPECT_TRUE(has(n, "\nVgtfa gtfa 0 pulse(1 0 0.00416666667 1e-06 1e-06 0.014998 0.02)\n")) << n;
  // Phase b fires 120 degrees after phase a, whatever the angle.
  EXPECT_TRUE(has(n, "\nVgtfb gtfb 0 pulse(0 1 0.00583333332 1e-06 1e-06 0.004998 0.02)\n"));
  // The reverse converter at pi - alpha, from the parameter.
  EXPECT_TRUE(has(n, "\n.param frra={(6.02138592-2*alpha)-6.28318531*floor((6.02138592-2*alpha)/6.28318531)}\n")) << n;
  EXPECT_TRUE(has(n, "\nVgrra grra 0 pulse({wrra} {1-wrra} {wrra ? "));
}

TEST(Netlist, ASaturatingEqualizingReactorIsItsResistanceWhereTheLoadCurrentFlows) {
  std::string n = buildNetlist(circuit(6, 1), {&kPoint, 1}, {}, false);
  EXPECT_TRUE(has(n, "\nRur1 u1 j 0.0250000004\n"));
  EXPECT_FALSE(has(n, "\nLur1 "));
  EXPECT_TRUE(has(n, "\nLur2 mur2 u2 0.00499999989 ic=0\n"));
}

TEST(Netlist, NoSmoothingReactorIsAWireWhereTheReactorWouldBe) {
  DesignState s = finishedDesign(5);
  s.Ldrst = 0;
  s.Rdrst = 0;
  CircuitOrError c = circuitFromDesign(s);
  ASSERT_TRUE(c.circuit) << c.error;
  std::string n = buildNetlist(*c.circuit, {&kPoint, 1}, {}, false);
  EXPECT_FALSE(has(n, "\nLdr "));
  EXPECT_TRUE(has(n, "\nVdr j d 0\n"));
  EXPECT_TRUE(has(n, "\nLm e f 0.0192578081 ic={i0}\n"));
  EXPECT_TRUE(has(buildNetlist(circuit(5), {&kPoint, 1}, {}, false), "\nLdr j d 0.5 ic={i0}\n"));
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

// The valve diode's law, n Vt ln(I / is), gives the threshold U0 at the
// rated current for any U0 a design holds, with a saturation current the
// simulator takes as it is (ngspice raises one below 1e-28 to that, which
// capped the drop near 3.8 V while the loss row counted U0).
TEST(Netlist, TheValveDiodeDropsItsThresholdAtTheRatedCurrent) {
  for (float u0 : {1.35f, 1.55f, 5.0f, 100.0f}) {
    DesignState s = finishedDesign(5);
    s.U0 = u0;
    const std::string n = buildNetlist(*circuitFromDesign(s).circuit, {&kPoint, 1}, {}, false);
    const std::size_t at = n.find("\n.model valve d is=");
    ASSERT_NE(at, std::string::npos) << u0;
    double is = 0, emission = 0;
    ASSERT_EQ(std::sscanf(n.c_str() + at, "\n.model valve d is=%lf n=%lf", &is, &emission), 2) << u0;
    EXPECT_GE(is, 1e-28) << u0;
    EXPECT_NEAR(emission * 0.025865 * std::log(static_cast<double>(s.In) / is), static_cast<double>(u0), 1e-3 * static_cast<double>(u0)) << u0;
  }
}

TEST(Netlist, TheWrittenFileRunsEachPointInTurnAndQuitsInBatchModeOnly) {
  OperatingPoint points[] = {kPoint, {0.5, 100, 10}};
  std::string n = buildNetlist(circuit(1), points, {1, 2}, true);
  EXPECT_EQ(count(n, "X", " valve"), 6);
  EXPECT_TRUE(has(n, "\n.save v(fk) i(vid) @rrp[i] @rfp[i] v(ra) i(v.xtfa.vs) v(pa) ")) << n;
  EXPECT_TRUE(has(n, "\n.control\ntran 2e-05 0.06 0 5e-05 uic\n"));
  EXPECT_TRUE(has(n, "\nalterparam alpha=0.5\nalterparam emf=100\nalterparam i0=10\nreset\ntran "));
  EXPECT_TRUE(has(n, "\nmeas tran ud_mean avg ud from=0.02 to=0.06\n"));
  EXPECT_TRUE(has(n, "\necho tpd point 2 iur_loop1 $&iur_loop1\n"));
  // Every valve's stresses at every point, the same six figures as the check's.
  EXPECT_EQ(count(n, "echo tpd point 1 valve_mean_"), 6);
  EXPECT_EQ(count(n, "echo tpd point 2 valve_mean_"), 6);
  EXPECT_TRUE(has(n, "\nlet valve_u = v(pa)-v(fk)\n"));
  EXPECT_TRUE(has(n, "\nlet valve_loss = 1.5*valve_mean+0.00999999978*valve_square\n"));
  // Each secondary phase winding's RMS current at every point.
  EXPECT_EQ(count(n, "echo tpd point 2 secondary_rms_"), 3);
  EXPECT_TRUE(has(n, "\nlet phase_i2 = i(lpb)^2\nmeas tran phase_square avg phase_i2 from=0.02 to=0.06\n"
                     "let phase_rms = sqrt(phase_square)\necho tpd point 1 secondary_rms_pb $&phase_rms\n"));
  EXPECT_TRUE(has(n, "\nif $?batchmode\n  quit 0\nend\n.endc\n.end\n"));
}

}  // namespace
}  // namespace tpd
