// ReportPrinter: the line-printer stream of the results report.
#pragma once

#include <string>
#include <string_view>

namespace tpd {

class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  virtual void text(std::string_view utf8) = 0;
  virtual void number(float value) = 0;  // in the console number format
  virtual void lineEnd() = 0;
  // Hands the report over. Returns a line to show on the screen when the
  // report did not go where it was meant to (for example the file it was
  // saved in instead), otherwise an empty text.
  virtual std::string close() = 0;
};

}  // namespace tpd
