// tpd-report: the design document of a design file, as an A4 PDF.
//
//   tpd-report DESIGN.json FILE.pdf [--verify]
//
// --verify simulates the design first and adds the check's figures, verdict
// table and waveforms. Status 2: a design file that cannot be read or cannot
// make a circuit; 1: the simulation did not converge or the PDF could not be
// written.
#include <cstdio>
#include <string>
#include <vector>

#include "datafile/design_file.h"
#include "document/cairo_output.h"
#include "document/check_section.h"
#include "document/design_document.h"
#include "platform/atomic_file.h"
#include "platform/ngspice_simulator.h"
#include "verify/check.h"
#include "verify/circuit.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: tpd-report DESIGN.json FILE.pdf [--verify]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> operands;
  bool verify = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--verify") verify = true;
    else if (arg.starts_with("--")) return usage();
    else operands.push_back(arg);
  }
  if (operands.size() != 2 || operands[0].empty() || operands[1].empty()) return usage();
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
      std::fprintf(stderr, "tpd-report: the simulation did not converge: %s\n", outcome.error.c_str());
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
