// The SPICE netlist of a designed circuit at one or more operating points,
// each an independent copy of the circuit in the same transient analysis.
// Pure text: built and tested without a simulator.
#pragma once

#include <span>
#include <string>

#include "verify/circuit.h"

namespace tpd {

struct OperatingPoint {
  double alpha = 0;     // firing angle of the working converter, rad
  double emf = 0;       // back EMF of the armature, V
  double current0 = 0;  // armature current at the start, A
};

// Whole supply periods: the start-up is simulated and discarded, the
// measurement follows.
struct SimulationWindow {
  int settlePeriods = 2;
  int measurePeriods = 2;
  double start(const Circuit& c) const { return settlePeriods / c.fs; }
  double stop(const Circuit& c) const { return (settlePeriods + measurePeriods) / c.fs; }
};

// The vectors of copy k (counted from 1) that the figures are taken from.
struct PointVectors {
  std::string terminalPlus, terminalMinus;  // node voltages; "" is ground
  std::string armatureCurrent;              // current of the armature sense source
  std::string equalizingCurrent;            // "" without joint control
};
PointVectors pointVectors(const Circuit& c, int k);

// The circuit, its models, the analysis and the vectors kept. `withControl`
// adds the .control block that runs the analysis and prints the figures
// (for the file a user runs in ngspice -b).
std::string buildNetlist(const Circuit& c, std::span<const OperatingPoint> points,
                         const SimulationWindow& window, bool withControl);

}  // namespace tpd
