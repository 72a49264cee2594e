// tpd-report: the design document of a design file, as an A4 PDF.
//
//   tpd-report DESIGN.json FILE.pdf [--verify] [--designation TEXT]
//              [--organization TEXT] [--author NAME] [--checker NAME] [--svg DIR]
//
// --verify simulates the design first and adds the check's section. The
// --svg also writes the sheets as DIR/sheetN.svg. The other options fill
// cells of the main inscription (blank when not given).
// Status 2: a wrong command line (also a PDF that is the design file
// itself), a design file that cannot be read, a code of no circuit, or
// (with --verify) a design that makes no circuit; 1: the simulation did not
// converge or the PDF or a sheet could not be written.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "cli/programs.h"
#include "datafile/design_file.h"
#include "diagrams/drawings.h"
#include "document/check_section.h"
#include "document/design_document.h"
#include "document/design_tables.h"
#include "platform/atomic_file.h"
#include "platform/mapped_files.h"
#include "platform/same_file.h"
#include "platform/companion_main.h"
#include "platform/simulation/jobs_in_processes.h"
#include "platform/simulation/ngspice_simulator.h"
#include "verify/design_check.h"

namespace {

// The day the file was last written, "YYYY-MM-DD" (local time); empty when
// it cannot be told.
std::string modificationDate(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  std::tm local{};
  if (!localtime_r(&st.st_mtime, &local)) return {};
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  tpd::startCompanionProgram();
  const tpd::CommandLine& spec = tpd::reportCommandLine();
  tpd::ParsedCommandLine line = tpd::parseCommandLine(spec, argc, argv);
  const std::vector<std::string>& operands = line.arguments.operands;
  auto value = [&](const char* name) {
    auto o = line.arguments.options.find(name);
    return o == line.arguments.options.end() ? std::string() : o->second;
  };
  if (line.action == tpd::ParsedCommandLine::Action::Run && (operands[0].empty() || operands[1].empty())) {
    line.action = tpd::ParsedCommandLine::Action::Error;
    line.error = "a file name is empty";
  }
  if (auto status = tpd::answerCommandLine(spec, line, std::cout, std::cerr)) return *status;
  // A PDF over its own design file: one line, as tpd and tpd-verify say it.
  if (auto clash = tpd::sameFileClash({{"the design file", operands[0]}, {"the PDF", operands[1]}})) {
    std::fprintf(stderr, "tpd-report: %s\n", clash->c_str());
    return 2;
  }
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
  const tpd::DesignState& state = *design.state;
  if (tpd::circuitForCode(state.C) < 0) {
    std::fprintf(stderr, "tpd-report: %s: the circuit code C is not one of 0-8\n", designPath.c_str());
    return 2;
  }

  tpd::DocumentContent content;
  // The day the design was finished; an older file without it gives the
  // day it was last written.
  content.date = design.date ? *design.date : modificationDate(designPath);
  content.creator = std::string(spec.program) + " " + std::string(spec.version);
  content.initialData = tpd::initialDataRows(state);
  content.results = tpd::resultRows(state);
  if (verify) {
    // The points side by side, each in a process of its own.
    tpd::JobsInProcesses jobs(std::chrono::seconds(70));
    const tpd::DesignCheck checked = tpd::checkDesign(state, {jobs, tpd::ngspiceSimulators(60)});
    if (!checked.circuit) {
      std::fprintf(stderr, "tpd-report: %s: %s\n", designPath.c_str(), checked.circuitError.c_str());
      return 2;
    }
    const tpd::CheckOutcome& outcome = checked.outcome;
    if (!outcome.result) {
      std::fprintf(stderr, "tpd-report: %s\n", outcome.error.c_str());  // it says what failed
      return 1;
    }
    content.check = tpd::documentCheck(*checked.circuit, *outcome.result);
  }
  const tpd::DocumentPeople people{value("designation"), value("organization"), value("author"), value("checker")};
  const std::string svgDir = value("svg");
  std::vector<std::string> sheets, sheetPaths;
  if (!svgDir.empty()) {
    sheets = tpd::designDocumentSvgSheets(state, content, people);
    std::vector<tpd::NamedFile> files{{"the design file", designPath}, {"the PDF", pdfPath}};
    for (std::size_t n = 1; n <= sheets.size(); ++n) {
      sheetPaths.push_back(svgDir + "/sheet" + std::to_string(n) + ".svg");
      files.push_back({"a sheet's SVG", sheetPaths.back()});
    }
    if (auto clash = tpd::sameFileClash(files)) {
      std::fprintf(stderr, "tpd-report: %s\n", clash->c_str());
      return 2;
    }
  }
  tpd::SystemMappedFiles fontFiles;  // only the glyphs embedded are ever read
  const std::string pdf = tpd::designDocumentPdf(state, content, people, fontFiles);
  reason = "the document could not be made";
  if (pdf.empty() || !tpd::replaceFile(pdfPath, pdf, &reason)) {
    std::fprintf(stderr, "tpd-report: cannot write %s: %s\n", pdfPath.c_str(), reason.c_str());
    return 1;
  }
  for (std::size_t n = 0; n < sheets.size(); ++n) {
    const std::string& path = sheetPaths[n];
    if (!tpd::replaceFile(path, sheets[n], &reason)) {
      std::fprintf(stderr, "tpd-report: cannot write %s: %s\n", path.c_str(), reason.c_str());
      return 1;
    }
  }
  return 0;
}
