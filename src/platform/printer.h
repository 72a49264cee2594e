// SpoolPrinter: the report goes to the default print queue through `lp`;
// when it cannot, it is saved as a text file in the current folder.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "report/report_printer.h"

namespace tpd {

class SpoolPrinter : public ReportPrinter {
 public:
  // `timeout`: how long `lp` may take before it is killed and the report is
  // saved instead. `folder`: where a saved report goes.
  explicit SpoolPrinter(std::chrono::milliseconds timeout = std::chrono::seconds(30),
                        std::string folder = ".");

  void text(std::string_view utf8) override;
  void lineEnd() override;
  // Printed when `lp` took the report; otherwise saved (the file's name) or
  // lost.
  PrintOutcome close() override;

  // The report as collected so far (UTF-8, "\n" line ends).
  const std::string& contents() const { return text_; }

 private:
  bool spool() const;
  PrintOutcome saveToFile() const;

  std::chrono::milliseconds timeout_;
  std::string folder_;
  std::string text_;
};

}  // namespace tpd
