// tpd-report: the design document of a design file, as an A4 PDF.
//
//   tpd-report DESIGN.json FILE.pdf
#include <cstdio>
#include <string>
#include <vector>

#include "datafile/design_file.h"
#include "document/cairo_output.h"
#include "document/design_document.h"
#include "platform/atomic_file.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: tpd-report DESIGN.json FILE.pdf\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--")) return usage();
    operands.push_back(arg);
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
  const std::string pdf = tpd::designDocumentPdf(*design.state, content);
  tpd::releaseFontCaches();
  reason = "the document could not be made";
  if (pdf.empty() || !tpd::replaceFile(pdfPath, pdf, &reason)) {
    std::fprintf(stderr, "tpd-report: cannot write %s: %s\n", pdfPath.c_str(), reason.c_str());
    return 1;
  }
  return 0;
}
