/*
 * Keeps a printed report as lines: pieces of text gather in a buffer until a line end moves them
 * to the list.
 */
#include "document/report_lines.h"

#include "report/report.h"

namespace tpd {

void CollectingPrinter::text(std::string_view utf8) { current_ += utf8; }

void CollectingPrinter::lineEnd() {
  lines_.push_back(current_);
  current_.clear();
}

std::vector<std::string> CollectingPrinter::lines() const {
  // Works on a copy, so printing can go on afterwards.
  std::vector<std::string> all = lines_;
  if (!current_.empty()) all.push_back(current_);
  return all;
}

std::vector<std::string> reportLines(const DesignState& state) {
  CollectingPrinter printer;
  printReport(state, printer);
  return printer.lines();
}

}  // namespace tpd
