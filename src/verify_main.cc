// tpd-verify: simulates the power circuit of a finished design (the file
// that tpd --design writes) at its operating points and judges it against
// the method's targets. Exit status 0 when the simulation ran, whatever the
// verdict; 1 when it did not converge or a file could not be written; 2 for
// a design file that cannot be read or cannot make a circuit.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/programs.h"
#include "document/waveform_pngs.h"
#include "datafile/design_file.h"
#include "platform/atomic_file.h"
#include "platform/same_file.h"
#include "platform/companion_main.h"
#include "platform/simulation/ngspice_simulator.h"
#include "verify/check.h"
#include "platform/simulation/jobs_in_processes.h"
#include "verify/circuit.h"
#include "verify/design_check.h"
#include "verify/dialogue_check.h"
#include "verify/verify_report.h"

int main(int argc, char** argv) {
  using namespace tpd;
  startCompanionProgram();
  const CommandLine& spec = verifyCommandLine();
  ParsedCommandLine line = parseCommandLine(spec, argc, argv);
  const std::map<std::string, std::string, std::less<>>& given = line.arguments.options;
  auto value = [&](const char* name) { auto o = given.find(name); return o == given.end() ? std::string() : o->second; };
  double timeLimit = 60;  // s for the whole check
  if (line.action == ParsedCommandLine::Action::Run && line.arguments.has("time-limit")) {
    const std::string limit = value("time-limit");
    char* end = nullptr;
    timeLimit = std::strtod(limit.c_str(), &end);
    if (limit.empty() || *end || !(timeLimit > 0)) {
      line.action = ParsedCommandLine::Action::Error;
      line.error = "the time limit must be a number of seconds above 0";
    }
  }
  if (auto status = answerCommandLine(spec, line, std::cout, std::cerr)) return *status;
  const std::string design = line.arguments.operands[0], netlistFile = value("netlist"), pngDir = value("png");
  const bool json = line.arguments.has("json"), timing = line.arguments.has("timing");
  const std::string dialogueFile = value("dialogue");
  // Standard output too: a netlist replaced over the report's file would
  // take the report away (--netlist /dev/stdout >log). And each plot, whose
  // name may be a link to another file (written through, as every output).
  std::vector<NamedFile> files{{"the standard output", "/dev/stdout"}, {"the design file", design},
                               {"the netlist", netlistFile}, {"the dialogue file", dialogueFile}};
  if (!pngDir.empty())
    for (const std::string& name : waveformPngNames()) files.push_back({"a plot", pngDir + "/" + name});
  if (auto clash = sameFileClash(files)) {
    std::cerr << "tpd-verify: " << *clash << std::endl;
    return 2;
  }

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
  // The three points are checked side by side, each in a process of its
  // own; a child still at work past the time limit (its simulator gives up
  // by itself then) is ended a little later.
  JobsInProcesses jobs(std::chrono::duration<double>(timeLimit + 10));
  const CheckPorts ports{jobs, ngspiceSimulators(timeLimit)};
  if (!dialogueFile.empty()) {
    // What tpd --verify shows; a check that cannot run is its one line there.
    if (!replaceFile(dialogueFile, encodeDialogueCheck(runDialogueCheck(*decoded.state, ports)), &reason)) {
      std::cerr << "tpd-verify: cannot write " << dialogueFile << ": " << reason << std::endl;
      return 1;
    }
    return 0;
  }
  const DesignCheck checked = checkDesign(*decoded.state, ports);
  if (!checked.circuit) {
    std::cerr << "tpd-verify: " << design << ": " << checked.circuitError << std::endl;
    return 2;
  }
  const Circuit& circuit = *checked.circuit;
  const CheckOutcome& outcome = checked.outcome;
  if (!outcome.result) {
    std::cerr << "tpd-verify: " << design << ": " << outcome.error << std::endl;
    // The netlist of a failed run still lets the user look.
    if (!netlistFile.empty() && !outcome.netlist.empty() && !replaceFile(netlistFile, outcome.netlist, &reason))
      std::cerr << "tpd-verify: cannot write " << netlistFile << ": " << reason << std::endl;
    return 1;
  }
  const CheckResult& r = *outcome.result;
  int status = 0;
  if (!netlistFile.empty() && !replaceFile(netlistFile, r.netlist, &reason)) {
    std::cerr << "tpd-verify: cannot write " << netlistFile << ": " << reason << std::endl;
    status = 1;
  }
  auto writePngs = [&] {
    for (const NamedPng& png : waveformPngs(circuit, r)) {
      if (png.bytes.empty()) reason = "the plot " + png.name + " could not be drawn";
      if (png.bytes.empty() || !replaceFile(pngDir + "/" + png.name, png.bytes, &reason)) return false;
    }
    return true;
  };
  if (!pngDir.empty() && !writePngs()) {
    std::cerr << "tpd-verify: cannot write the plots into " << pngDir << ": " << reason << std::endl;
    status = 1;
  }
  std::cout << (json ? jsonReport(circuit, r) : textReport(circuit, r));
  if (timing)
    for (int k = 0; k < 3; ++k)
      std::cerr << "tpd-verify: point " << k + 1 << ": search " << r.timing[k].searchSeconds << " s in "
                << r.timing[k].searchRuns << " runs, final run " << r.timing[k].finalSeconds << " s" << std::endl;
  return endCompanionProgram("tpd-verify", status);
}
