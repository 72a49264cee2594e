// The simulation check in ngspice held against the independent converter
// model of the tests, for the designs of the testdata scripts: at each
// operating point the check finds, the model's steady state at the same
// angle and EMF must give the same mean voltage and current (1 %) and the
// same first harmonic of the current (3 %).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "datafile/design_file.h"
#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/simulation/ngspice_simulator.h"
#include "verify/check.h"
#include "verify/circuit.h"
#include "verify/netlist.h"
#include "verify/reference_converter.h"
#include "verify/reference_network.h"

namespace tpd {
namespace {

// The design file that tpd --design writes from testdata/`keys`, read back.
DesignState designOf(const std::string& keys) {
  auto script = readWholeFile(std::string(TPD_TESTDATA) + "/" + keys);
  if (!script) throw std::runtime_error("no " + keys);
  // tpd saves the motor data of some variants into the working folder: it
  // runs in a folder of its own.
  std::string folder = temporaryFolder() + "/tpd-reference-XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
  int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (here < 0 || chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter " + folder);
  const bool ran = runChild({TPD_PROGRAM, {"--design", "design.json"}, *script}, std::chrono::seconds(30)).ok();
  auto text = readWholeFile("design.json");
  if (fchdir(here) != 0) throw std::runtime_error("cannot return to the working folder");
  ::close(here);
  std::filesystem::remove_all(folder);
  if (!ran || !text) throw std::runtime_error("tpd --design failed on " + keys);
  DecodedDesign d = decodeDesign(*text);
  if (!d.state) throw std::runtime_error(keys + ": " + d.error);
  return *d.state;
}

// The model of the working converter of circuit `c` with its whole load loop.
ReferenceConverter referenceOf(const Circuit& c) {
  ReferenceConverter r;
  r.bridge = c.bridge;
  r.fs = c.fs;
  r.phasePeak = c.phasePeak;
  r.sourceR = c.sourceR;
  r.sourceL = c.sourceL;
  r.valveU0 = c.valveU0;
  r.valveR = c.valveR;
  r.loadR = c.loadR();
  r.loadL = c.reactorL + c.armatureL;
  return r;
}

struct Variant {
  const char* name;
  const char* keys;
  bool withoutReactor = false;  // Lдр.ст and Rдр.ст typed 0: the method asks for none
};

class AgainstTheReference : public testing::TestWithParam<Variant> {};

// The valve of the netlist is a diode whose drop is U0 + Rdt I at In and
// lower below it (by 2 kT/q ln(In / I), 0.12 V at a tenth of In); the model's
// valve is the method's threshold U0 + Rdt I. At the least-load point the
// current is the small difference of two large voltages over R (2.5 V over
// 0.84 ohm at 3 A), so those 0.12 V per valve move it by 4 to 7 %: currents
// are compared within 1 % of the larger of the current and In, the
// tolerance a reached point is held to, voltages and the first harmonic
// within 1 % and 3 % of their own value.
TEST_P(AgainstTheReference, MeanVoltageCurrentAndFirstHarmonicAtEveryPoint) {
  const Variant& v = GetParam();
  DesignState design = designOf(v.keys);
  if (v.withoutReactor) design.Ldrst = design.Rdrst = 0;
  CircuitOrError c = circuitFromDesign(design);
  ASSERT_TRUE(c.circuit) << c.error;
  NgspiceSimulator simulator;
  CheckOutcome out = runCheck(*c.circuit, simulator);
  ASSERT_TRUE(out.result) << out.error;
  ReferenceConverter model = referenceOf(*c.circuit);
  const CheckResult& r = *out.result;
  const double in = c.circuit->In;
  struct Point {
    const char* name;
    const PointFigures& f;
    double target;
  };
  for (const Point& p : {Point{"Wmin, In", r.lowestFull, in}, Point{"Wmin, Ismin", r.lowestLeast, c.circuit->Ismin},
                         Point{"Wn, In", r.nominal, in}}) {
    SCOPED_TRACE(p.name);
    ReferenceFigures ref = simulateReference(model, p.f.alpha, p.f.emf);
    ASSERT_TRUE(ref.settled);
    if (!p.f.reached) {
      // Out of reach for the model too: at the check's last angle it
      // settles clearly below the target.
      std::printf("%-3s %-12s alpha %.4f  not reached; model: Ud %8.3f V Id %8.3f A\n", v.name, p.name, p.f.alpha,
                  ref.udMean, ref.idMean);
      EXPECT_LT(ref.idMean, p.target - 0.01 * std::max(p.target, in));
      continue;
    }
    const double h1 = ref.harmonicRms / in * 100;
    const double pp = ref.idMax - ref.idMin;
    std::printf("%-3s %-12s alpha %.4f  Ud %8.3f / %8.3f V  Id %7.3f / %7.3f A  h1 %6.4f / %6.4f %%  "
                "pp %6.4f / %6.4f A  min %7.3f / %7.3f A\n",
                v.name, p.name, p.f.alpha, p.f.udMean, ref.udMean, p.f.idMean, ref.idMean, p.f.rippleRmsPercent, h1,
                p.f.ripplePP, pp, p.f.idMin, ref.idMin);
    EXPECT_NEAR(p.f.udMean, ref.udMean, 0.01 * std::abs(ref.udMean));
    EXPECT_NEAR(p.f.idMean, ref.idMean, 0.01 * std::max(ref.idMean, in));
    EXPECT_NEAR(p.f.rippleRmsPercent, h1, 0.03 * h1);
    // The peak-to-peak figure is shown, not compared: it takes in the drift
    // of a window that is within its reach tolerance but not exactly steady
    // (0.13 A from the steady current drifts 6 mA over two periods).
    EXPECT_EQ(p.f.continuous, ref.idMin > kZeroCurrentShare * in);
  }
}

INSTANTIATE_TEST_SUITE_P(SingleConverters, AgainstTheReference,
                         testing::Values(Variant{"C0", "variant-c0.keys"}, Variant{"C2", "variant-c2.keys"},
                                         Variant{"C3", "variant-c3.keys"}, Variant{"C4", "variant-c4.keys"},
                                         Variant{"C5", "variant-c5.keys"}, Variant{"C8", "variant-c8.keys"},
                                         // Its Lдр is negative: the armature and the leakage suffice.
                                         Variant{"C5NoReactor", "variant-c5.keys", true}),
                         [](const testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

// Two converters with joint control: the load current and its ripple
// belong to both converters and the equalizing coils, so the one figure a
// single converter can vouch for is the working converter's own: its mean
// terminal voltage at its firing angle and at the mean current through it
// (load and equalizing current), within 1 %. The model runs at that angle
// against the EMF that drives the converter's current, and its voltage is
// moved to exactly that current by the commutation and resistive drop per
// ampere. That holds while the converter's current is nearly constant over
// a period; the equalizing current is not: the two converters'
// instantaneous voltages differ by a large ripple that drives it through the
// coils, so where it is more than a fifth of the converter's current (the
// least load, where the load current is small) the current at the
// commutations is not the mean one, and the point is not compared.
class JointControlAgainstTheReference : public testing::TestWithParam<Variant> {};

TEST_P(JointControlAgainstTheReference, WorkingConverterVoltageAtItsOwnCurrent) {
  const Variant& v = GetParam();
  CircuitOrError c = circuitFromDesign(designOf(v.keys));
  ASSERT_TRUE(c.circuit) << c.error;
  NgspiceSimulator simulator;
  CheckOutcome out = runCheck(*c.circuit, simulator);
  ASSERT_TRUE(out.result) << out.error;
  ReferenceConverter model = referenceOf(*c.circuit);
  const double x = 2 * std::numbers::pi * model.fs * model.sourceL;
  const int inPath = model.bridge ? 2 : 1;
  const double perAmpere = (model.bridge ? 3 / std::numbers::pi : 1.5 / std::numbers::pi) * x +
                           inPath * (model.sourceR + model.valveR);
  const CheckResult& r = *out.result;
  struct Point {
    const char* name;
    const PointFigures& f;
  };
  int compared = 0;
  for (const Point& p : {Point{"Wmin, In", r.lowestFull}, Point{"Wmin, Ismin", r.lowestLeast},
                         Point{"Wn, In", r.nominal}}) {
    SCOPED_TRACE(p.name);
    if (!p.f.reached) {
      std::printf("%-9s %-12s not reached\n", v.name, p.name);
      continue;
    }
    ASSERT_FALSE(p.f.converters.empty());
    const ConverterFigures& working = p.f.converters.front();
    ASSERT_EQ(working.name, "forward");
    const double current = working.plusMean;
    if (p.f.iurMean.value_or(0) > 0.2 * current) {
      std::printf("%-9s %-12s alpha %.4f  converter current %7.3f A, equalizing %6.3f A: not compared (Ud %8.3f V)\n",
                  v.name, p.name, p.f.alpha, current, p.f.iurMean.value_or(0), p.f.udMean);
      continue;
    }
    const double emf = referenceUd0(model) * std::cos(p.f.alpha) - inPath * model.valveU0 -
                       (perAmpere + model.loadR) * current;
    ReferenceFigures ref = simulateReference(model, p.f.alpha, emf);
    ASSERT_TRUE(ref.settled);
    const double ud = ref.udMean + perAmpere * (ref.idMean - current);
    std::printf("%-9s %-12s alpha %.4f  converter current %7.3f A  Ud %8.3f / %8.3f V  (load %7.3f A, "
                "equalizing %6.3f A)\n",
                v.name, p.name, p.f.alpha, current, p.f.udMean, ud, p.f.idMean, p.f.iurMean.value_or(0));
    EXPECT_NEAR(p.f.udMean, ud, 0.01 * std::abs(ud));
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no point to compare";
}

// The point at the lowest speed and rated current is within reach of each
// of these designs (a smaller angle gives more current).
class JointControlWithSizedReactors : public testing::TestWithParam<Variant> {};

TEST_P(JointControlWithSizedReactors, ReachesTheLowestSpeedAtRatedCurrent) {
  CircuitOrError c = circuitFromDesign(designOf(GetParam().keys));
  ASSERT_TRUE(c.circuit) << c.error;
  NgspiceSimulator simulator;
  CheckOutcome out = runCheck(*c.circuit, simulator);
  ASSERT_TRUE(out.result) << out.error;
  EXPECT_TRUE(out.result->lowestFull.reached) << out.result->lowestFull.reason;
}

// A secondary too low for the rated point of a bridge with joint control:
// the search ends at the smallest angle, 30°, where the two bridges' gate
// edges coincide (ngspice cannot step there), and the point is still
// settled as out of reach.
TEST(JointControlBridges, ASecondaryTooLowLeavesTheRatedPointOutOfReach) {
  for (const char* keys : {"variant-c6-sized.keys", "variant-c7-sized.keys"}) {
    SCOPED_TRACE(keys);
    DesignState design = designOf(keys);
    design.Unn = 205;  // against the computed E2л of 191 V: too little at 30° for Uн at Iн
    CircuitOrError c = circuitFromDesign(design);
    ASSERT_TRUE(c.circuit) << c.error;
    NgspiceSimulator simulator;
    CheckOutcome out = runCheck(*c.circuit, simulator);
    ASSERT_TRUE(out.result) << out.error;
    EXPECT_FALSE(out.result->nominal.reached);
    EXPECT_NE(out.result->nominal.reason.find("при угле 0.5236 рад"), std::string::npos) << out.result->nominal.reason;
  }
}

INSTANTIATE_TEST_SUITE_P(SizedEqualizingReactors, JointControlWithSizedReactors,
                         testing::Values(Variant{"C1", "variant-c1-sized.keys"}, Variant{"C6", "variant-c6-sized.keys"},
                                         Variant{"C7", "variant-c7-sized.keys"}),
                         [](const testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(SizedEqualizingReactors, JointControlAgainstTheReference,
                         testing::Values(Variant{"C1", "variant-c1-sized.keys"}, Variant{"C6", "variant-c6-sized.keys"},
                                         Variant{"C7", "variant-c7-sized.keys"}),
                         [](const testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

// The boundary of continuous current in ngspice and in the model, each
// found by halving the EMF at a fixed angle until the least current crosses
// the zero threshold (1 % of In) of the check: the mean current there agrees
// within 1 %. A small smoothing reactor puts the boundary at a few amperes,
// where the time constant is a few periods and a run settles.
class ContinuityBoundary : public testing::TestWithParam<Variant> {};

TEST_P(ContinuityBoundary, MeanCurrentAtTheBoundaryAgrees) {
  const Variant& v = GetParam();
  DesignState design = designOf(v.keys);
  design.Ldrst = 0.02f;
  CircuitOrError c = circuitFromDesign(design);
  ASSERT_TRUE(c.circuit) << c.error;
  const Circuit& circuit = *c.circuit;
  ReferenceConverter model = referenceOf(circuit);
  model.stepsPerPeriod = 3600;  // as good as 7200 here, in half the time
  const double alpha = 1.2, threshold = kZeroCurrentShare * circuit.In;
  NgspiceSimulator simulator;
  // Each EMF runs from the model's current there; ten periods settle it.
  const SimulationWindow window{10, 2};
  auto ngspice = [&](double emf) {
    ReferenceFigures start = simulateReference(model, alpha, emf);
    OperatingPoint p{alpha, emf, start.idMean};
    OperatingPoint points[] = {p};
    SimulationResult r = simulator.run(buildNetlist(circuit, points, window, false), pointVectors(circuit).all(),
                                       window.stop(circuit));
    if (!r.ok) throw std::runtime_error(r.error);
    PointFigures f = pointFigures(circuit, r, window, p, start.idMean);
    return std::pair{f.idMin > threshold, f.idMean};
  };
  auto modelAt = [&](double emf) {
    ReferenceFigures f = simulateReference(model, alpha, emf);
    return std::pair{f.idMin > threshold, f.idMean};
  };
  // The EMF of the boundary lies between the one that drives 3 times and
  // the one that drives a third of the boundary current of the formula.
  const double m = model.bridge ? 6 : 3, ud0 = referenceUd0(model);
  const double loop = model.loadL + (model.bridge ? 2 : 1) * model.sourceL;
  const double formula = ud0 * std::sin(alpha) * (1 - std::numbers::pi / m / std::tan(std::numbers::pi / m)) /
                         (2 * std::numbers::pi * model.fs * loop);
  const double base = ud0 * std::cos(alpha) - (model.bridge ? 2 : 1) * model.valveU0;
  auto boundary = [&](auto run) {
    double continuousEmf = base - 3 * formula * model.loadR, gapEmf = base - formula / 3 * model.loadR;
    auto [c0, i0] = run(continuousEmf);
    auto [c1, i1] = run(gapEmf);
    EXPECT_TRUE(c0 && !c1) << "no bracket";
    double current = i0;
    // Ten halvings leave 0.3 % of the boundary current.
    for (int k = 0; k < 10; ++k) {
      double mid = (continuousEmf + gapEmf) / 2;
      auto [continuous, mean] = run(mid);
      if (continuous) {
        continuousEmf = mid;
        current = mean;
      } else {
        gapEmf = mid;
      }
    }
    return std::pair{continuousEmf, current};
  };
  auto [emfSpice, currentSpice] = boundary(ngspice);
  auto [emfModel, currentModel] = boundary(modelAt);
  std::printf("%-3s boundary at alpha %.2f: ngspice %.4f A (EMF %.3f V), model %.4f A (EMF %.3f V), formula %.4f A\n",
              v.name, alpha, currentSpice, emfSpice, currentModel, emfModel, formula);
  EXPECT_NEAR(currentSpice, currentModel, 0.01 * currentModel);
}

INSTANTIATE_TEST_SUITE_P(BridgeAndMidpoint, ContinuityBoundary,
                         testing::Values(Variant{"C0", "variant-c0.keys"}, Variant{"C5", "variant-c5.keys"}),
                         [](const testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

// The joint-control circuits as their schematics draw them, in the network
// model, the reverse converter fired at pi - alpha:
//   C = 1: the forward cathode group and the reverse anode group on the one
//          secondary, Lур1 and Lур2 either side of the load tap, the load
//          returning to the star point;
//   C = 7: two bridges on the one secondary, an equalizing coil in each lead
//          of each bridge, so that each of the two loops passes through two.
// Each coil holds Lurp/2 and Rurp/2. The steady state at an angle and EMF:
// the mean load current and the forward converter's mean terminal voltage.
struct NetworkFigures {
  double idMean = 0, udMean = 0;
};
NetworkFigures jointControl(const Circuit& c, double alpha, double emf, int stepsPerPeriod) {
  const double pi = std::numbers::pi, w = 2 * pi * c.fs;
  ReferenceNetwork net(c.fs, c.valveU0, c.valveR);
  int phase[3];
  for (int k = 0; k < 3; ++k) {
    phase[k] = net.node();
    const double shift = -k * 2 * pi / 3, peak = c.phasePeak;
    const double start = k == 0 ? c.In : k == 1 && c.bridge ? -c.In : 0;
    net.branch(0, phase[k], c.sourceR, c.sourceL, [=](double t) { return peak * std::sin(w * t + shift); }, start);
  }
  const double lc = c.equalizingL / 2, rc = c.equalizingR / 2, reverse = pi - alpha;
  int load = 0, plus = 0, minus = 0;
  if (c.bridge) {
    const int fk = net.node(), fa = net.node(), rk = net.node(), ra = net.node(), j = net.node(), b = net.node();
    for (int k = 0; k < 3; ++k) {
      const double later = k * 2 * pi / 3;
      net.valve(phase[k], fk, pi / 6 + alpha + later);
      net.valve(fa, phase[k], 7 * pi / 6 + alpha + later);
      net.valve(phase[k], rk, pi / 6 + reverse + later);
      net.valve(ra, phase[k], 7 * pi / 6 + reverse + later);
    }
    net.branch(fk, j, rc, lc, {}, c.In);
    net.branch(b, fa, rc, lc, {}, c.In);
    net.branch(rk, b, rc, lc, {}, 0);
    net.branch(j, ra, rc, lc, {}, 0);
    load = net.branch(j, b, c.loadR(), c.reactorL + c.armatureL, [=](double) { return -emf; }, c.In);
    plus = fk;
    minus = fa;
  } else {
    const int pf = net.node(), nr = net.node(), j = net.node();
    for (int k = 0; k < 3; ++k) {
      const double later = k * 2 * pi / 3;
      net.valve(phase[k], pf, pi / 6 + alpha + later);
      net.valve(nr, phase[k], 7 * pi / 6 + reverse + later);
    }
    net.branch(pf, j, rc, lc, {}, c.In);
    net.branch(j, nr, rc, lc, {}, 0);
    load = net.branch(j, 0, c.loadR(), c.reactorL + c.armatureL, [=](double) { return -emf; }, c.In);
    plus = pf;
  }
  // Three seconds settle the loops and the load (their time constants are
  // a few tenths of a second); two periods are measured.
  double t = 0;
  const double period = 1 / c.fs, h = period / stepsPerPeriod;
  net.run(t, 3.0, h);
  NetworkFigures f;
  double span = 0;
  net.run(t, 2 * period, h, [&](double, double dt) {
    f.idMean += net.current(load) * dt;
    f.udMean += (net.voltage(plus) - net.voltage(minus)) * dt;
    span += dt;
  });
  f.idMean /= span;
  f.udMean /= span;
  return f;
}

// The check of the sized C = 1 and 7 designs against that network, at every
// point the check reaches: the load current and the working converter's
// voltage. The network is integrated with first-order steps: its figures
// are extrapolated from two step sizes. The equalizing currents are not
// compared: a few tenths of an ampere driven by the two converters'
// instantaneous voltage difference, they depend on what the network leaves
// out (the netlist's RC snubbers across its valves: ngspice gives 0.44 A in
// each C = 7 loop at the nominal point, the network 0.42 A without them).
class JointControlNetwork : public testing::TestWithParam<Variant> {};

TEST_P(JointControlNetwork, LoadCurrentAndWorkingConverterVoltageAgree) {
  CircuitOrError c = circuitFromDesign(designOf(GetParam().keys));
  ASSERT_TRUE(c.circuit) << c.error;
  NgspiceSimulator simulator;
  CheckOutcome out = runCheck(*c.circuit, simulator);
  ASSERT_TRUE(out.result) << out.error;
  const CheckResult& r = *out.result;
  const double in = c.circuit->In;
  int compared = 0;
  for (const PointFigures* p : {&r.lowestFull, &r.lowestLeast, &r.nominal}) {
    if (!p->reached) continue;
    NetworkFigures coarse = jointControl(*c.circuit, p->alpha, p->emf, 3600);
    NetworkFigures fine = jointControl(*c.circuit, p->alpha, p->emf, 7200);
    const double id = 2 * fine.idMean - coarse.idMean, ud = 2 * fine.udMean - coarse.udMean;
    std::printf("%s network: alpha %.4f  Id %7.3f / %7.3f A  working converter Ud %8.3f / %8.3f V\n",
                GetParam().name, p->alpha, p->idMean, id, p->udMean, ud);
    EXPECT_NEAR(p->idMean, id, 0.01 * std::max(id, in));
    EXPECT_NEAR(p->udMean, ud, 0.01 * std::abs(ud));
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no point to compare";
}

INSTANTIATE_TEST_SUITE_P(SizedEqualizingReactors, JointControlNetwork,
                         testing::Values(Variant{"C1", "variant-c1-sized.keys"}, Variant{"C7", "variant-c7-sized.keys"}),
                         [](const testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tpd
