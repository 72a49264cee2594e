// SpoolPrinter: the report goes to the default print queue through `lp`;
// when it cannot, it is saved as a text file in the first folder that takes
// it: the current one, the home folder, the temporary folder.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/report_printer.h"

namespace tpd {

// ".", then $HOME (when set), then $TMPDIR, or /tmp when it is not set.
std::vector<std::string> defaultReportFolders();

class SpoolPrinter : public ReportPrinter {
 public:
  // `timeout`: how long `lp` may take before it is killed and the report is
  // saved instead. `folders`: where a saved report may go, in that order.
  explicit SpoolPrinter(std::chrono::milliseconds timeout = std::chrono::seconds(30),
                        std::vector<std::string> folders = defaultReportFolders());

  void text(std::string_view utf8) override;
  void lineEnd() override;
  // Printed when `lp` took the report; otherwise saved (the file's name in
  // the current folder, its path elsewhere) or lost. A terminating signal
  // while `lp` runs ends `lp` and throws ProgramEnd (interrupted).
  PrintOutcome close() override;

  // The report as collected so far (UTF-8, "\n" line ends).
  const std::string& contents() const { return text_; }

 private:
  bool spool() const;
  std::optional<std::string> saveInto(const std::string& folder) const;

  std::chrono::milliseconds timeout_;
  std::vector<std::string> folders_;
  std::string text_;
};

}  // namespace tpd
