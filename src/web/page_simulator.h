// The circuit simulator of the page: ngspice in WebAssembly, run by the page
// in a worker of its own (web/page/simulator.js); the program waits for its
// answer through Asyncify as it waits for a key.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ports/circuit_simulator.h"

namespace tpd {

class PageSimulator : public CircuitSimulator {
 public:
  // `timeLimit` seconds are shared by every analysis this simulator runs
  // (one check); the page ends the worker of an analysis that outlasts them.
  explicit PageSimulator(double timeLimit = 60) : timeLimit_(timeLimit) {}

  SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                       double stopTime) override;

 private:
  double timeLimit_;
  double spent_ = 0;  // s of analysis so far
};

// The netlist as the page's simulator takes it: it runs the analysis and
// writes the vectors itself, so a control block (for a batch run) is left out.
std::string pageNetlist(const std::string& netlist);

// Fills `to` with the waveform of the given number; false when there is none.
using WaveformReader = std::function<bool(int index, std::vector<double>& to)>;

// The simulator's answer (the lines of simulator.js's answerText, naming
// each vector's waveform by its number, read through `waveforms`) as the
// check takes it: the time, the vectors asked for under the names asked for, or
// why there are none; `seconds` gets how long the analysis took.
SimulationResult pageSimulationResult(const std::string& answer, const std::vector<std::string>& vectors,
                                      double stopTime, double timeLimit, const WaveformReader& waveforms,
                                      double* seconds = nullptr);

}  // namespace tpd
