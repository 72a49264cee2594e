#include "verify/check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <regex>

#include "verify/design_fixture.h"

namespace tpd {
namespace {

constexpr double kPi = std::numbers::pi;

// A scripted converter in place of the simulator: the terminal voltage is
// ud0 cos(alpha) less a drop per ampere of the starting current, with a
// sixth harmonic on the current; the equalizing current grows with the
// angle; every valve carries a third of the current; each phase winding of
// the first secondary the RMS current of a bridge's, i0 sqrt(2/3), those of
// the second the equalizing current (both as sine waves).
struct AveragedConverter : CircuitSimulator {
  double ud0 = 310, dropPerAmpere = 0.5, ripple = 0.1, equalizingPerRadian = 1, drift = 0;
  std::string failWith;
  double failBelow = -1e9;  // runs that start below this current stop
  int runs = 0;

  SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                       double stopTime) override {
    ++runs;
    SimulationResult r;
    if (!failWith.empty()) {
      r.error = failWith;
      return r;
    }
    std::smatch m;
    std::regex param(R"(\n\.param alpha=(\S+) emf=(\S+) i0=(\S+)\n)");
    if (!std::regex_search(netlist, m, param)) return r;
    const double alpha = std::stod(m[1]), i0 = std::stod(m[3]);
    if (i0 < failBelow) {
      r.error = "doAnalyses: TRAN:  Timestep too small";
      return r;
    }
    for (double t = 0; t <= stopTime + 1e-12; t += 1e-5) r.time.push_back(t);
    for (const std::string& name : vectors) {
      std::vector<double>& v = r.vectors[name];
      for (double t : r.time) {
        if (name == "fk" || name == "j") v.push_back(ud0 * std::cos(alpha) - dropPerAmpere * i0);
        else if (name == "vid#branch") v.push_back(std::max(0.0, i0 + drift * t + ripple * std::sin(2 * kPi * 300 * t)));
        else if (name.rfind("@rf", 0) == 0) v.push_back(i0);
        else if (name.rfind("@rr", 0) == 0) v.push_back(equalizingPerRadian * alpha);
        else if (name.rfind("v.x", 0) == 0) v.push_back(i0 / 3);
        else if (name.rfind("lp", 0) == 0) v.push_back(i0 * std::sqrt(4.0 / 3) * std::sin(2 * kPi * 50 * t));
        else if (name.rfind("lq", 0) == 0)
          v.push_back(equalizingPerRadian * alpha * std::sqrt(2.0) * std::sin(2 * kPi * 50 * t));
        else if (name.size() == 2 && (name[0] == 'p' || name[0] == 'q')) v.push_back(300 * std::sin(2 * kPi * 50 * t));
        else v.push_back(0);
      }
    }
    r.ok = true;
    return r;
  }
};

Circuit circuit(int code, const std::function<void(DesignState&)>& edit = {}) {
  DesignState s = finishedDesign(code);
  if (edit) edit(s);
  return *circuitFromDesign(s).circuit;
}

TEST(Check, FindsTheAnglesOfTheThreeOperatingPoints) {
  AveragedConverter sim;
  Circuit c = circuit(5);
  CheckOutcome out = runCheck(c, sim);
  ASSERT_TRUE(out.result) << out.error;
  const CheckResult& r = *out.result;
  // ud0 cos(alpha) - 0.5 I = Ke w + R I at each point.
  auto cosine = [&](double omega, double i) { return (c.Ke * omega + (c.loadR() + 0.5) * i) / 310; };
  EXPECT_NEAR(std::cos(r.lowestFull.alpha), cosine(c.Wmin, 30), 0.002);
  EXPECT_NEAR(std::cos(r.nominal.alpha), cosine(c.Wn, 30), 0.002);
  // Point 2: the lowest speed and the least load.
  EXPECT_DOUBLE_EQ(r.lowestLeast.emf, c.Ke * c.Wmin);
  EXPECT_NEAR(std::cos(r.lowestLeast.alpha), cosine(c.Wmin, 3), 0.002);
  EXPECT_TRUE(r.lowestFull.reached && r.nominal.reached && r.lowestLeast.reached);
  EXPECT_NEAR(r.lowestFull.rippleRmsPercent, 0.1 / std::sqrt(2.0) / 30 * 100, 1e-3);
  EXPECT_NEAR(r.lowestFull.ripplePP, 0.2, 1e-3);
  EXPECT_TRUE(r.rippleOk && r.continuityOk && r.nominalOk);
  EXPECT_FALSE(r.equalizingOk.has_value());
  ASSERT_EQ(r.nominal.converters.size(), 1u);
  EXPECT_NEAR(r.nominal.converters[0].plusMean, r.nominal.converters[0].minusMean.value(), 1e-9);
  EXPECT_NEAR(r.valves.meanMax, 10, 0.2);
  EXPECT_NE(r.netlist.find("alterparam alpha="), std::string::npos);
}

// Designs and runs out of reach: the point is "не достигается", and every
// row that depends on it fails.
TEST(Check, APointIsReachedOnlyInASteadyStateAtItsTarget) {
  const struct {
    const char* name;
    std::function<void(DesignState&)> edit;
    std::function<void(AveragedConverter&)> script;
    bool reached[3];
    const char* reason;  // of the nominal point
    bool ran;            // the simulator was asked at all
  } cases[] = {
      {"a secondary too low for the nominal point", [](DesignState& s) { s.Unn = 150; },
       [](AveragedConverter& a) { a.ud0 = 200; }, {true, true, false}, "Uнн = 150 В даёт Ud0 = 202.6 В, нужно Edo = 258.4 В",
       true},
      // The secondary is high enough: the network is below the primary's rating.
      {"a network below the transformer's high voltage", [](DesignState& s) { s.U1l = 220; },
       [](AveragedConverter& a) { a.ud0 = 180; }, {true, true, false},
       "Uнн = 230 В при U1л = 220 В и Uвв = 380 В даёт Ud0 = 179.8 В, нужно Edo = 258.4 В", true},
      {"an EMF far above the supply", [](DesignState& s) { s.Ke = 1000; }, {}, {false, false, false}, "не ниже Ud0",
       false},
      // A typing slip of 400 for 0.4: the load would carry under 1 A, and
      // the runs stop; the bound on the current still settles the points.
      {"a load loop resistance far too large", [](DesignState& s) { s.Rdrst = 400; },
       [](AveragedConverter& a) { a.failWith = "doAnalyses: TRAN:  Timestep too small"; }, {false, false, false},
       "сопротивление контура 401.6 Ом при э.д.с. 196.4 В не пропускает больше ни при каком угле", true},
      {"a current still rising at the end of the window", {}, [](AveragedConverter& a) { a.drift = 20; },
       {false, false, false}, "", true},
  };
  for (const auto& k : cases) {
    AveragedConverter sim;
    if (k.script) k.script(sim);
    Circuit c = circuit(7, k.edit);
    CheckOutcome out = runCheck(c, sim);
    ASSERT_TRUE(out.result) << k.name << ": " << out.error;
    const CheckResult& r = *out.result;
    EXPECT_EQ(r.lowestFull.reached, k.reached[0]) << k.name;
    EXPECT_EQ(r.lowestLeast.reached, k.reached[1]) << k.name;
    EXPECT_EQ(r.nominal.reached, k.reached[2]) << k.name;
    EXPECT_EQ(r.rippleOk, k.reached[0]) << k.name;
    EXPECT_EQ(r.continuityOk, k.reached[1]) << k.name;
    EXPECT_EQ(r.nominalOk, k.reached[2]) << k.name;
    EXPECT_FALSE(r.valveCurrentOk || r.valveRmsOk || r.valveReverseOk || r.valveForwardOk || r.valveLossOk) << k.name;
    EXPECT_FALSE(*r.equalizingOk) << k.name;
    EXPECT_FALSE(*r.secondaryOk) << k.name;
    EXPECT_NE(r.nominal.reason.find(k.reason), std::string::npos) << k.name << ": " << r.nominal.reason;
    if (*k.reason) { EXPECT_LT(r.nominal.idMean, 30) << k.name; }
    EXPECT_EQ(sim.runs > 0, k.ran) << k.name;
  }
}

// A run far from its steady state: the loop of a converter whose voltage
// falls by its own resistance per ampere, the leads and the load settles
// from 30 A to 25 A over a time constant of several windows. The window
// implies the current it settles to, and the point is not reached.
TEST(Check, AnUnsettledRunImpliesTheCurrentItSettlesTo) {
  const Circuit c = circuit(5);
  const PointVectors names = pointVectors(c);
  const double loopR = c.loadR() + names.plusLeadR + names.minusLeadR + c.converterR();
  const double l = c.reactorL + c.armatureL, emf = 100, settled = 25, start = 30;
  const double open = emf + loopR * settled;  // the converter's voltage at no current
  const SimulationWindow window{1, 2};
  SimulationResult r;
  for (double t = 0; t <= window.stop(c) + 1e-12; t += 1e-5) r.time.push_back(t);
  for (const std::string& name : names.all()) r.vectors[name].assign(r.time.size(), 0);
  for (std::size_t n = 0; n < r.time.size(); ++n) {
    const double i = settled + (start - settled) * std::exp(-r.time[n] * loopR / l);
    r.vectors["vid#branch"][n] = r.vectors["@rfp[i]"][n] = r.vectors["@rfm[i]"][n] = i;
    r.vectors["fk"][n] = open - c.converterR() * i;
  }
  const PointFigures f = pointFigures(c, r, window, {1, emf, start}, start);
  EXPECT_NEAR(f.steadyCurrent, settled, 0.01);
  EXPECT_GT(f.idMean, 29);  // still near the start
  EXPECT_FALSE(f.reached);
}

// The load loop of a converter with much ripple: the current at the start
// of a period stands `shape` above the period's mean, and a start away
// from the steady state decays with the loop's time constant. The search
// can only estimate the shape from runs that have not settled, so the
// final run starts a little off it.
struct RipplingLoop : CircuitSimulator {
  const Circuit& c;
  double ud0 = 310, shape = 4, tau = 0.025;
  int failFinalRun = 0;  // the final run (over three periods) of this number stops, counted from 1
  int finalRuns = 0;
  explicit RipplingLoop(const Circuit& circuit) : c(circuit) {}

  SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                       double stopTime) override {
    SimulationResult r;
    std::smatch m;
    std::regex param(R"(\n\.param alpha=(\S+) emf=(\S+) i0=(\S+)\n)");
    if (!std::regex_search(netlist, m, param)) return r;
    const double alpha = std::stod(m[1]), emf = std::stod(m[2]), i0 = std::stod(m[3]);
    if (stopTime > 2.5 / c.fs && ++finalRuns == failFinalRun) {
      r.error = "doAnalyses: TRAN:  Timestep too small";
      return r;
    }
    const PointVectors names = pointVectors(c);
    const double leadsR = names.plusLeadR + names.minusLeadR;
    const double loopR = c.loadR() + leadsR + c.converterR(), l = tau * loopR;
    const double settled = (ud0 * std::cos(alpha) - emf) / loopR, w = 2 * kPi * c.fs * c.pulses;
    for (double t = 0; t <= stopTime + 1e-12; t += 1e-5) r.time.push_back(t);
    for (const std::string& name : vectors) r.vectors[name].assign(r.time.size(), 0);
    for (std::size_t n = 0; n < r.time.size(); ++n) {
      const double t = r.time[n], away = (i0 - settled - shape) * std::exp(-t / tau);
      const double i = settled + shape * std::cos(w * t) + away;
      const double rise = -shape * w * std::sin(w * t) - away / tau;
      r.vectors["vid#branch"][n] = r.vectors["@rfp[i]"][n] = r.vectors["@rfm[i]"][n] = i;
      r.vectors["fk"][n] = emf + (c.loadR() + leadsR) * i + l * rise;
    }
    r.ok = true;
    return r;
  }
};

// A point the loop settles at within a few of its time constants is reached:
// a final run that starts off the steady state and still moves over its
// window is not the point's verdict.
TEST(Check, AStartOffTheRipplesShapeStillSettlesThePoint) {
  const Circuit c = circuit(5);
  RipplingLoop sim(c);
  CheckOutcome out = runCheck(c, sim);
  ASSERT_TRUE(out.result) << out.error;
  for (const PointFigures* p : out.result->points()) {
    EXPECT_TRUE(p->reached) << p->targetCurrent << " A: " << p->reason;
    EXPECT_NEAR(p->idMean, p->targetCurrent, kReachedShare * std::max(p->targetCurrent, c.In));
  }
  // A run going on that the simulator cannot take leaves the point as the
  // run before showed it, not the check failed.
  RipplingLoop stops(c);
  stops.failFinalRun = 2;
  out = runCheck(c, stops);
  ASSERT_TRUE(out.result) << out.error;
  EXPECT_FALSE(out.result->lowestFull.reached);
}

// Out of reach at the smallest angle, a converter whose voltage falls far
// more per ampere than the commutation of its modelled leakage says (a
// large overlap): a run from the target's start implies a current the
// converter never settles at. The current said is that of a start the run
// keeps: where the converter's voltage meets the EMF and the loop's drops.
TEST(Check, AnOutOfReachPointSaysTheCurrentARunSettlesAt) {
  AveragedConverter sim;
  sim.ud0 = 210;
  sim.dropPerAmpere = 5;
  const Circuit c = circuit(5);  // the design's own supply would reach the point: the converter does not
  CheckOutcome out = runCheck(c, sim);
  ASSERT_TRUE(out.result) << out.error;
  const PointFigures& n = out.result->nominal;
  const PointVectors names = pointVectors(c);
  const double settles = (210 - c.Ke * c.Wn) / (5 + c.loadR() + names.plusLeadR + names.minusLeadR);
  EXPECT_FALSE(n.reached);
  EXPECT_NEAR(n.idMean, settles, kReachedShare * c.In) << n.reason;
  // A start the simulator cannot take ends that search, not the check.
  sim.failBelow = 1;
  out = runCheck(c, sim);
  ASSERT_TRUE(out.result) << out.error;
  EXPECT_FALSE(out.result->nominal.reached);
}

TEST(Check, TheEqualizingCurrentIsJudgedAtEveryPoint) {
  AveragedConverter sim;
  sim.equalizingPerRadian = 2.5;  // the largest at the largest angle: point 2
  CheckOutcome out = runCheck(circuit(7), sim);
  ASSERT_TRUE(out.result) << out.error;
  const CheckResult& r = *out.result;
  EXPECT_EQ(r.iurPoint, 2);
  EXPECT_NEAR(*r.iurMean, 2.5 * r.lowestLeast.alpha, 1e-6);
  EXPECT_LE(*r.nominal.iurMean, 3);  // point 3 alone would pass
  EXPECT_FALSE(*r.equalizingOk);
  ASSERT_EQ(r.lowestLeast.iurLoops.size(), 2u);  // C = 7: both loops
}

TEST(Check, EachValveRowFailsWhenItsRatingIsBelowTheSimulatedStress) {
  AveragedConverter base;
  CheckOutcome first = runCheck(circuit(5), base);
  ASSERT_TRUE(first.result) << first.error;
  const ValveFigures v = first.result->valves;
  const struct {
    const char* name;
    std::function<void(DesignState&)> edit;
    bool CheckResult::*row;
  } cases[] = {
      {"Ir", [&](DesignState& s) { s.Ir = static_cast<float>(v.meanMax * 0.99); }, &CheckResult::valveCurrentOk},
      {"Kfkl", [&](DesignState& s) { s.Kfkl = static_cast<float>(v.rmsMax * 0.99 / 40); }, &CheckResult::valveRmsOk},
      {"UrevRated", [&](DesignState& s) { s.UrevRated = static_cast<float>(v.reversePeakMax * 0.99); },
       &CheckResult::valveReverseOk},
      {"UblockRated", [&](DesignState& s) { s.UblockRated = static_cast<float>(v.forwardPeakMax * 0.99); },
       &CheckResult::valveForwardOk},
      {"Pkl", [&](DesignState& s) { s.Pkl = static_cast<float>(v.lossMax * 0.99); }, &CheckResult::valveLossOk},
  };
  bool CheckResult::*rows[] = {&CheckResult::valveCurrentOk, &CheckResult::valveRmsOk, &CheckResult::valveReverseOk,
                               &CheckResult::valveForwardOk, &CheckResult::valveLossOk};
  for (bool CheckResult::*row : rows) EXPECT_TRUE((*first.result).*row);
  for (const auto& k : cases) {
    AveragedConverter sim;
    CheckOutcome out = runCheck(circuit(5, k.edit), sim);
    ASSERT_TRUE(out.result) << k.name;
    for (bool CheckResult::*row : rows) EXPECT_EQ((*out.result).*row, row != k.row) << k.name;
  }
}

// The secondary's row: the largest phase winding's RMS current at the
// nominal point against I2fn, both secondaries of C = 6; no row without a
// transformer.
TEST(Check, TheSecondaryRowFailsWhenItsRatingIsBelowTheSimulatedCurrent) {
  const double bridge = 30 * std::sqrt(2.0 / 3);  // RMS of the scripted first secondary at 30 A
  const struct {
    const char* name;
    int circuit;
    double equalizingPerRadian;
    float I2fn;
    std::optional<bool> ok;
    double rms;  // the nominal point's figure
  } cases[] = {
      {"the design's own transformer", 5, 1, 25.131943f, true, bridge},
      {"a rating just below the current", 5, 1, static_cast<float>(bridge * 0.99), false, bridge},
      {"a transformer of 1 kVA", 5, 1, 2.5f, false, bridge},
      // The second secondary carries 80 A of equalizing current per radian.
      {"C = 6: the second secondary above the first", 6, 80, 25.131943f, false, 0},
      {"a current-limiting reactor, no transformer", 3, 1, 25.131943f, std::nullopt, 0},
  };
  for (const auto& k : cases) {
    AveragedConverter sim;
    sim.equalizingPerRadian = k.equalizingPerRadian;
    CheckOutcome out = runCheck(circuit(k.circuit, [&](DesignState& s) { s.I2fn = k.I2fn; }), sim);
    ASSERT_TRUE(out.result) << k.name << ": " << out.error;
    const CheckResult& r = *out.result;
    EXPECT_EQ(r.secondaryOk, k.ok) << k.name;
    if (!k.ok.has_value()) {
      EXPECT_FALSE(r.nominal.secondaryRmsMax) << k.name;
      continue;
    }
    const double rms = k.rms > 0 ? k.rms : k.equalizingPerRadian * r.nominal.alpha;
    EXPECT_NEAR(*r.nominal.secondaryRmsMax, rms, 1e-3 * rms) << k.name;
  }
}

TEST(Check, AFailedSimulationNamesItsPointAndStillGivesTheNetlist) {
  AveragedConverter sim;
  sim.failWith = "the simulation did not converge: Timestep too small";
  CheckOutcome out = runCheck(circuit(5), sim);
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.error, "operating point 1 (Wмин, Iн): the simulation did not converge: Timestep too small");
  EXPECT_NE(out.netlist.find(".control"), std::string::npos);
}

TEST(Check, EachFailureIsSaidInRussianWithTheSimulatorsOwnWords) {
  using F = SimulationResult::Failure;
  const struct {
    CheckFailure failure;
    const char* said;
  } cases[] = {
      {{1, F::NotConverged, "Timestep too small"}, "рабочая точка 1 (Wмин, Iн): моделирование не сошлось: Timestep too small"},
      {{2, F::Refused, "Error on line 3"}, "рабочая точка 2 (Wмин, Iс.мин): ngspice не принял схему: Error on line 3"},
      {{3, F::Stopped, ""}, "рабочая точка 3 (Wн, Iн): ngspice остановился"},
      {{1, F::TimeLimit, "60"}, "рабочая точка 1 (Wмин, Iн): моделирование не закончилось за 60 с"},
      {{1, F::Unavailable, "libngspice.so.0: cannot open shared object file"},
       "рабочая точка 1 (Wмин, Iн): библиотека ngspice недоступна: libngspice.so.0: cannot open shared object file"},
      {{2, F::NoVector, "vid#branch"}, "рабочая точка 2 (Wмин, Iс.мин): ngspice не дал вектора: vid#branch"},
      {{3, F::Lost, ""}, "рабочая точка 3 (Wн, Iн): проверка точки прервалась, не вернув результата"},
  };
  for (const auto& k : cases) EXPECT_EQ(russianFailure(k.failure), k.said);
}

// Jobs whose second one ends without handing back its result, as a child
// process that crashed.
struct SecondJobLost : SeparateJobs {
  std::vector<std::optional<std::string>> run(const std::vector<Job>& jobs) override {
    std::vector<std::optional<std::string>> results;
    for (std::size_t n = 0; n < jobs.size(); ++n) results.push_back(n == 1 ? std::nullopt : std::optional(jobs[n]()));
    return results;
  }
};

TEST(Check, APointWhoseJobIsLostFailsTheCheckNamingIt) {
  AveragedConverter sim;
  SecondJobLost jobs;
  CheckOutcome out = runCheck(circuit(5), jobs, [&] { return std::make_unique<AveragedConverter>(sim); });
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.failure.point, 2);
  EXPECT_EQ(out.failure.kind, SimulationResult::Failure::Lost);
  EXPECT_EQ(out.error.rfind("operating point 2 (Wмин, Iс.мин): ", 0), 0u) << out.error;
  // The netlist still holds all three points.
  EXPECT_NE(out.netlist.find("echo tpd point 3 "), std::string::npos);
}

}  // namespace
}  // namespace tpd
