// The report as lines of text: printReport driven into a printer that keeps
// what it is given, so the document shows what the printer gets.
#pragma once

#include <string>
#include <vector>

#include "dialogue/design_state.h"
#include "ports/report_printer.h"

namespace tpd {

class CollectingPrinter : public ReportPrinter {
 public:
  void text(std::string_view utf8) override;
  void lineEnd() override;
  PrintOutcome close() override { return {}; }

  // Every ended line, without its line end; then the unended rest, if any.
  std::vector<std::string> lines() const;

 private:
  std::vector<std::string> lines_;
  std::string current_;
};

// The 89 report lines of the state.
std::vector<std::string> reportLines(const DesignState& state);

}  // namespace tpd
