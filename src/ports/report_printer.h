// ReportPrinter: the line-printer stream of the results report. It carries
// text only (numbers are formatted by the report), and says where the report
// went; the words shown for that are the report's too.
#pragma once

#include <string>
#include <string_view>

namespace tpd {

struct PrintOutcome {
  enum class Kind {
    Printed,  // the print queue took it
    Saved,    // kept in a file instead
    Offered,  // put before a print dialog and kept in a file (a web page)
    Lost,     // neither printed nor saved
  };
  Kind kind = Kind::Printed;
  std::string savedAs;  // Saved: the file, as the user is to find it
};

class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  virtual void text(std::string_view utf8) = 0;
  virtual void lineEnd() = 0;
  // Hands the report over.
  virtual PrintOutcome close() = 0;
};

}  // namespace tpd
