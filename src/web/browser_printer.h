// The report in a browser: the print dialog on the 89 lines set in a
// monospace font, and the same text offered for download as TPD-REPORT.TXT.
#pragma once

#include <string>

#include "ports/report_printer.h"

namespace tpd {

class BrowserPrinter : public ReportPrinter {
 public:
  void text(std::string_view utf8) override { text_ += utf8; }
  void lineEnd() override { text_ += '\n'; }
  // Offered under TPD-REPORT.TXT: whether the print dialog printed is not
  // the page's to know, the download is there in any case.
  PrintOutcome close() override;

 private:
  std::string text_;
};

}  // namespace tpd
