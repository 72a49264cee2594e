/*
 * Makes a circuit from a design and simulates it, or returns just the error texts when the design
 * yields none.
 */
#include "verify/design_check.h"

namespace tpd {

DesignCheck checkDesign(const DesignState& s, const CheckPorts& ports) {
  CircuitOrError circuit = circuitFromDesign(s);
  if (!circuit.circuit) return {std::nullopt, circuit.error, circuit.russianError, {}};
  DesignCheck check{circuit.circuit, {}, {}, {}};
  check.outcome = runCheck(*check.circuit, ports.jobs, ports.simulators);
  return check;
}

}  // namespace tpd
