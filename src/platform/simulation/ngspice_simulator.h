// The circuit simulator of the shared ngspice library, loaded when first
// used (tpd itself starts without it). The library is one simulator per
// process: every NgspiceSimulator shares it.
#pragma once

#include "ports/circuit_simulator.h"

namespace tpd {

class NgspiceSimulator : public CircuitSimulator {
 public:
  // `timeLimit` seconds are shared by every analysis this simulator runs
  // (one check): the analysis that is still running when they are spent is
  // stopped and reported as a failure.
  explicit NgspiceSimulator(double timeLimit = 60) : timeLimit_(timeLimit) {}

  SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                       double stopTime) override;

 private:
  double timeLimit_;
  double spent_ = 0;  // s of analysis so far
};

// A new simulator with that limit for each job of a check.
SimulatorMaker ngspiceSimulators(double timeLimit);

}  // namespace tpd
