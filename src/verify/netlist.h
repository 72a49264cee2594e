// The SPICE netlist of a designed circuit at an operating point: the
// circuit as its schematic draws it, the point's firing angle, back EMF and
// start current as parameters. Pure text: built and tested without a
// simulator.
#pragma once

#include <span>
#include <string>
#include <vector>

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

// The terminals of one converter and the vectors of the currents through
// them, positive in the direction the valves conduct. A midpoint converter
// returns through the shared neutral and has no minus terminal.
struct ConverterVectors {
  std::string name;                 // "forward" or "reverse"
  std::string plusCurrent, minusCurrent;  // "" where there is none
  std::string plusNode, minusNode;  // node voltages; "" is ground
};

// One valve: its current and the nodes of its anode and cathode.
struct ValveVectors {
  std::string current, anode, cathode;
};

// The vectors an analysis keeps. Every point is an analysis of its own, so
// the names are the same for each; `k` is kept for callers that count them.
struct PointVectors {
  std::string terminalPlus, terminalMinus;  // the working converter's terminals; "" is ground
  // The resistance of the working converter's plus and minus lead, from
  // its terminal to the load's (sense resistor and equalizing coil), ohm.
  double plusLeadR = 0, minusLeadR = 0;
  std::string armatureCurrent;              // current of the armature sense source
  std::string equalizingCurrent;            // the first equalizing loop; "" without joint control
  std::vector<std::string> equalizingLoops; // current of each loop's sense source (in the reverse converter)
  std::vector<ConverterVectors> converters;
  std::vector<ValveVectors> valves;
  std::string floatingNeutral;              // C = 6: the second star point; else ""
  // The current of each secondary phase winding (its leakage inductance),
  // both secondaries of C = 6; none without a transformer.
  std::vector<std::string> phaseCurrents;
  std::vector<std::string> all() const;     // every name above, once
};
PointVectors pointVectors(const Circuit& c, int k = 1);

// The circuit, its models, the analysis and the vectors kept, at points[0].
// `withControl` adds the .control block that runs every point in turn
// (alterparam, reset, tran), prints each point's figures and quits in batch
// mode: the file a user runs with ngspice -b.
std::string buildNetlist(const Circuit& c, std::span<const OperatingPoint> points,
                         const SimulationWindow& window, bool withControl);

}  // namespace tpd
