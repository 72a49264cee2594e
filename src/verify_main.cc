// tpd-verify: simulates the power circuit of a finished design (the file
// that tpd --design writes) at its operating points and judges it against
// the method's targets. Exit status 0 when the simulation ran, whatever the
// verdict; 1 when it did not converge or a file could not be written; 2 for
// a design file that cannot be read or cannot make a circuit.
#include <cstdlib>
#include <iostream>
#include <string>

#include "datafile/design_file.h"
#include "platform/atomic_file.h"
#include "platform/ngspice_simulator.h"
#include "platform/waveform_png.h"
#include "verify/check.h"
#include "verify/circuit.h"
#include "verify/verify_report.h"

namespace {

int usage() {
  std::cerr << "usage: tpd-verify DESIGN.json [--json] [--netlist FILE.cir] [--png DIR] [--timing]"
               " [--time-limit SECONDS]" << std::endl;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tpd;
  std::string design, netlistFile, pngDir;
  bool json = false, timing = false;
  double timeLimit = 60;  // s for the whole check
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--json") json = true;
    else if (arg == "--timing") timing = true;
    else if (arg == "--netlist" && i + 1 < argc) netlistFile = argv[++i];
    else if (arg == "--png" && i + 1 < argc) pngDir = argv[++i];
    else if (arg == "--time-limit" && i + 1 < argc) {
      char* end = nullptr;
      timeLimit = std::strtod(argv[++i], &end);
      if (*end || !(timeLimit > 0)) return usage();
    }
    else if (arg.rfind("--", 0) == 0 || !design.empty()) return usage();
    else design = arg;
  }
  if (design.empty()) return usage();

  std::string reason;
  auto text = readWholeFile(design, &reason);
  if (!text) {
    std::cerr << "tpd-verify: " << design << ": " << reason << std::endl;
    return 2;
  }
  DecodedDesign decoded = decodeDesign(*text);
  if (!decoded.state) {
    std::cerr << "tpd-verify: " << design << ": " << decoded.error << std::endl;
    return 2;
  }
  CircuitOrError circuit = circuitFromDesign(*decoded.state);
  if (!circuit.circuit) {
    std::cerr << "tpd-verify: " << design << ": " << circuit.error << std::endl;
    return 2;
  }

  NgspiceSimulator simulator(timeLimit);
  CheckOutcome outcome = runCheck(*circuit.circuit, simulator);
  if (!outcome.result) {
    std::cerr << "tpd-verify: " << design << ": " << outcome.error << std::endl;
    return 1;
  }
  const CheckResult& r = *outcome.result;
  int status = 0;
  if (!netlistFile.empty() && !replaceFile(netlistFile, r.netlist, &reason)) {
    std::cerr << "tpd-verify: cannot write " << netlistFile << ": " << reason << std::endl;
    status = 1;
  }
  if (!pngDir.empty() && !writeWaveformPngs(pngDir, *circuit.circuit, r, &reason)) {
    std::cerr << "tpd-verify: cannot write the plots into " << pngDir << ": " << reason << std::endl;
    status = 1;
  }
  std::cout << (json ? jsonReport(*circuit.circuit, r) : textReport(*circuit.circuit, r));
  if (timing)
    std::cerr << "tpd-verify: searches " << r.searchSeconds << " s in " << r.searchRuns << " runs, final run "
              << r.finalSeconds << " s" << std::endl;
  return status;
}
