// The circuit simulator as the check sees it: a netlist in, the waveforms of
// the named vectors out, or the reason the analysis did not finish.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tpd {

struct SimulationResult {
  // Why an analysis gave no result: the simulator could not be used, refused
  // the netlist, stopped, did not reach the stop time, outlasted the time
  // limit, lacked a vector asked for; or the job running it ended without
  // handing back its result.
  enum class Failure { None, Unavailable, Refused, Stopped, NotConverged, TimeLimit, NoVector, Lost };
  bool ok = false;
  Failure failure = Failure::None;
  std::string error;          // when !ok: what stopped the analysis, in English
  // When !ok: the simulator's own line behind it as it wrote it (or the
  // library's loader message, the vector's name, the limit in seconds).
  std::string quoted;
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

// A new simulator for each job of a check: the simulator may exist once per
// process, and each job may run in a process of its own.
using SimulatorMaker = std::function<std::unique_ptr<CircuitSimulator>()>;

}  // namespace tpd
