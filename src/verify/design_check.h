// The one path from a finished design to its checked circuit, for every
// program that checks one (tpd-verify, its dialogue file, tpd-report).
#pragma once

#include <optional>
#include <string>

#include "dialogue/design_state.h"
#include "verify/check.h"
#include "verify/circuit.h"

namespace tpd {

// What the check needs of the machine: jobs that may run apart, and a
// simulator for each.
struct CheckPorts {
  SeparateJobs& jobs;
  SimulatorMaker simulators;
};

struct DesignCheck {
  std::optional<Circuit> circuit;
  std::string circuitError;  // the design makes no circuit: the field that prevents it
  std::string russianCircuitError;
  CheckOutcome outcome;      // the check of the circuit, when there is one
};

DesignCheck checkDesign(const DesignState& s, const CheckPorts& ports);

}  // namespace tpd
