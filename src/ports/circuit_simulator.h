// The circuit simulator as the check sees it: a netlist in, the waveforms of
// the named vectors out, or the reason the analysis did not finish.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tpd {

struct SimulationResult {
  bool ok = false;
  std::string error;          // when !ok: what stopped the analysis
  std::vector<double> time;   // s
  std::map<std::string, std::vector<double>> vectors;  // by the name asked for, on `time`
};

class CircuitSimulator {
 public:
  virtual ~CircuitSimulator() = default;
  // Runs the transient analysis of `netlist` to `stopTime` (s) and returns
  // the vectors; an analysis that stops early or takes longer than the
  // simulator's time limit is a failure.
  virtual SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                               double stopTime) = 0;
};

}  // namespace tpd
