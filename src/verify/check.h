// The simulation check of a finished design: the operating points found by
// simulation, their figures, and the verdicts against the method's targets.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ports/circuit_simulator.h"
#include "ports/separate_jobs.h"
#include "verify/circuit.h"
#include "verify/netlist.h"

namespace tpd {

// The mean currents through one converter's terminals, positive in the
// direction its valves conduct.
struct ConverterFigures {
  std::string name;                 // "forward" or "reverse"
  double plusMean = 0;
  std::optional<double> minusMean;  // none for a midpoint converter
};

// The largest stress of any valve over the measured window.
struct ValveFigures {
  double meanMax = 0, rmsMax = 0, peakMax = 0;  // A
  double reversePeakMax = 0, forwardPeakMax = 0;  // V
  double lossMax = 0;  // W: U0 mean + Rdt RMS^2
};

struct PointFigures {
  // A steady state: the steady current and the measured mean both near the
  // target, and the current at the end of the window where it began.
  bool reached = true;
  double targetCurrent = 0;  // A
  double steadyCurrent = 0;  // the current the run settles to (Ud, E and the loop's resistance), A
  std::string reason;        // why the point is out of reach, "" when not known
  double alpha = 0;         // firing angle, rad
  double emf = 0;           // back EMF, V
  double udMean = 0;        // mean voltage at the working converter's terminals, V
  double idMean = 0;        // mean armature current, A (the steady current when not reached)
  double idMin = 0, idMax = 0;
  double rippleRmsPercent = 0;  // first harmonic (n fs), RMS in % of In
  double ripplePP = 0;          // peak to peak, A
  bool continuous = true;       // the current stays above the zero threshold
  std::optional<double> iurMean;  // mean equalizing current, the larger loop (joint control)
  std::vector<double> iurLoops;   // each loop's mean
  std::vector<ConverterFigures> converters;
  ValveFigures valves;
  std::optional<double> floatingNeutralCurrent;  // C = 6: the largest current of the second star point, A
  // The largest RMS current of a secondary phase winding, A; none without a
  // transformer.
  std::optional<double> secondaryRmsMax;
  // The waveforms over the measurement window, time from its start.
  std::vector<double> t, ud, id;
};

// A point with waveforms of its own: one out of reach without a run (or
// settled by the bound after its run stopped) has no measured figures, and
// its idMean is the most current the loop lets through.
inline bool simulated(const PointFigures& p) { return p.t.size() >= 2; }

// Where one point's time went.
struct PointTiming {
  double searchSeconds = 0, finalSeconds = 0;
  int searchRuns = 0;
};

struct CheckResult {
  PointFigures lowestFull;   // 1: omega = Wmin, mean current In
  PointFigures lowestLeast;  // 2: omega = Wmin, mean current Ismin
  PointFigures nominal;      // 3: omega = Wn, mean current In
  std::optional<double> iurMean;  // 4: the largest over the reached points (joint control only)
  int iurPoint = 0;               // the point it occurs at, 1 to 3
  // Verdicts: a row that depends on a point not reached fails.
  bool rippleOk = false, continuityOk = false, nominalOk = false;
  std::optional<bool> equalizingOk;
  std::optional<double> secondaryRmsMax;  // the largest over the reached points (with a transformer)
  std::optional<bool> secondaryOk;  // that within I2fn; none without a transformer
  bool valveCurrentOk = false, valveRmsOk = false, valveReverseOk = false, valveForwardOk = false,
       valveLossOk = false;
  ValveFigures valves;       // the largest over the reached points
  std::string netlist;       // the netlist of the three points with its control block
  PointTiming timing[3];     // each point's search and final run

  // The three points in their order, 1 to 3, and how many were reached.
  std::array<const PointFigures*, 3> points() const { return {&lowestFull, &lowestLeast, &nominal}; }
  int reachedCount() const {
    int n = 0;
    for (const PointFigures* p : points()) n += p->reached;
    return n;
  }
};

// A point whose simulation failed, and why.
struct CheckFailure {
  int point = 0;  // 1 to 3
  SimulationResult::Failure kind = SimulationResult::Failure::None;
  std::string quoted;  // the simulator's own words, as SimulationResult::quoted
};

struct CheckOutcome {
  std::optional<CheckResult> result;
  std::string error;    // the simulation failed: what stopped it, naming the operating point
  CheckFailure failure;  // the same in parts, for the dialogue's own words
  std::string netlist;  // what there was to write when it failed: the points as found or last tried
};

// The failure in the dialogue's words; a line quoted from the simulator
// stays as the simulator wrote it.
std::string russianFailure(const CheckFailure& f);

// The current counts as zero below this share of In: the snubbers pass up
// to a tenth of an ampere or so (0.13 A in C = 5 at 3 A) while every valve
// blocks.
constexpr double kZeroCurrentShare = 0.01;
// A point is reached within the larger of this share of its target and of In.
constexpr double kReachedShare = 0.01;

// The three points are searched and simulated as separate jobs (in
// parallel where the jobs run in processes of their own), each with a
// simulator of its own.
CheckOutcome runCheck(const Circuit& c, SeparateJobs& jobs, const SimulatorMaker& simulators);
// The same, one point after another with one simulator.
CheckOutcome runCheck(const Circuit& c, CircuitSimulator& simulator);

// The figures of an analysis of `p` over `window` (for a test that runs the
// netlist itself); `target` is the current the point aims at.
PointFigures pointFigures(const Circuit& c, const SimulationResult& r, const SimulationWindow& window,
                          const OperatingPoint& p, double target);

}  // namespace tpd
