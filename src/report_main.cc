// tpd-report: the design document of a design file, as an A4 PDF.
//
//   tpd-report DESIGN.json FILE.pdf [--verify]
//
// --verify simulates the design first and adds the check's figures, verdict
// table and waveforms. Status 2: a design file that cannot be read or cannot
// make a circuit; 1: the simulation did not converge or the PDF could not be
// written.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/programs.h"
#include "datafile/design_file.h"
#include "document/cairo_output.h"
#include "document/check_section.h"
#include "document/design_document.h"
#include "platform/atomic_file.h"
#include "platform/companion_main.h"
#include "platform/simulation/ngspice_simulator.h"
#include "verify/check.h"
#include "verify/circuit.h"

int main(int argc, char** argv) {
  tpd::startCompanionProgram();
  const tpd::CommandLine& spec = tpd::reportCommandLine();
  tpd::ParsedCommandLine line = tpd::parseCommandLine(spec, argc, argv);
  const std::vector<std::string>& operands = line.arguments.operands;
  if (line.action == tpd::ParsedCommandLine::Action::Run && (operands[0].empty() || operands[1].empty())) {
    line.action = tpd::ParsedCommandLine::Action::Error;
    line.error = "a file name is empty";
  }
  if (auto status = tpd::answerCommandLine(spec, line, std::cout, std::cerr)) return *status;
  const bool verify = line.arguments.has("verify");
  const std::string& designPath = operands[0];
  const std::string& pdfPath = operands[1];

  std::string reason;
  const std::optional<std::string> text = tpd::readWholeFile(designPath, &reason);
  if (!text) {
    std::fprintf(stderr, "tpd-report: cannot read %s: %s\n", designPath.c_str(), reason.c_str());
    return 2;
  }
  const tpd::DecodedDesign design = tpd::decodeDesign(*text);
  if (!design.state) {
    std::fprintf(stderr, "tpd-report: %s: %s\n", designPath.c_str(), design.error.c_str());
    return 2;
  }

  tpd::DocumentContent content{tpd::documentDate(), std::nullopt};
  if (verify) {
    const tpd::CircuitOrError circuit = tpd::circuitFromDesign(*design.state);
    if (!circuit.circuit) {
      std::fprintf(stderr, "tpd-report: %s: %s\n", designPath.c_str(), circuit.error.c_str());
      return 2;
    }
    tpd::NgspiceSimulator simulator;
    const tpd::CheckOutcome outcome = tpd::runCheck(*circuit.circuit, simulator);
    if (!outcome.result) {
      std::fprintf(stderr, "tpd-report: %s\n", outcome.error.c_str());  // it says what failed
      return 1;
    }
    content.check = tpd::documentCheck(*circuit.circuit, *outcome.result);
  }
  const std::string pdf = tpd::designDocumentPdf(*design.state, content);
  tpd::releaseFontCaches();
  reason = "the document could not be made";
  if (pdf.empty() || !tpd::replaceFile(pdfPath, pdf, &reason)) {
    std::fprintf(stderr, "tpd-report: cannot write %s: %s\n", pdfPath.c_str(), reason.c_str());
    return 1;
  }
  return 0;
}
