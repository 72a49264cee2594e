// The report to the print queue; when the queue does not take it, kept as a
// text file in the first folder that takes one (the entry point gives the
// folders: the current one, the home folder, the temporary folder).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/report_printer.h"

namespace tpd {

class Files;
class PrintSpooler;

class SpooledReport : public ReportPrinter {
 public:
  // `ownOutput` tells a path the run writes itself (its design file or its
  // document): the report passes over that name, which the run would
  // otherwise write over after the report was kept there.
  SpooledReport(PrintSpooler& spooler, Files& files, std::vector<std::string> folders,
                std::function<bool(const std::string&)> ownOutput = {});

  void text(std::string_view utf8) override;
  void lineEnd() override;
  // Printed when the queue took the report; otherwise saved (the file's name
  // in the current folder, its path elsewhere) or lost.
  PrintOutcome close() override;

  // The report as collected so far (UTF-8, "\n" line ends).
  const std::string& contents() const { return text_; }

 private:
  std::optional<std::string> saveInto(const std::string& folder) const;

  PrintSpooler& spooler_;
  Files& files_;
  std::vector<std::string> folders_;
  std::function<bool(const std::string&)> ownOutput_;
  std::string text_;
};

}  // namespace tpd
