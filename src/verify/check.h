// The simulation check of a finished design: the operating points found by
// simulation, their figures, and the verdicts against the method's targets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ports/circuit_simulator.h"
#include "verify/circuit.h"
#include "verify/netlist.h"

namespace tpd {

struct PointFigures {
  bool reached = true;      // false: the figures are those of the nearest end
  double alpha = 0;         // firing angle, rad
  double emf = 0;           // back EMF, V
  double udMean = 0;        // mean voltage at the converter terminals, V
  double idMean = 0;        // mean armature current, A
  double idMin = 0, idMax = 0;
  double rippleRmsPercent = 0;  // first harmonic (n fs), RMS in % of In
  double ripplePP = 0;          // peak to peak, A
  bool continuous = true;       // the current stays above the zero threshold
  std::optional<double> iurMean;  // mean equalizing current (joint control)
  // The waveforms over the measurement window, time from its start.
  std::vector<double> t, ud, id;
};

struct CheckResult {
  PointFigures lowestFull;   // 1: omega = Wmin, mean current In
  PointFigures lowestLeast;  // 2: the angle of 1, mean current Ismin
  PointFigures nominal;      // 3: omega = Wn, mean current In
  std::optional<double> iurMean;  // 4: at point 3, joint control only
  // Verdicts: empty where not asked.
  bool rippleOk = false, continuityOk = false, nominalOk = false;
  std::optional<bool> equalizingOk;
  std::string netlist;       // the final netlist with its control block
  // Where the time went.
  double searchSeconds = 0, finalSeconds = 0;
  int searchRuns = 0;
};

struct CheckOutcome {
  std::optional<CheckResult> result;
  std::string error;  // the simulation failed: what stopped it
};

// The current counts as zero below this share of In: the snubbers pass a
// few tens of milliamperes while every valve blocks.
constexpr double kZeroCurrentShare = 0.01;

CheckOutcome runCheck(const Circuit& c, CircuitSimulator& simulator);

}  // namespace tpd
