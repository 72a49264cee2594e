// The print queue, as the report sees it: it takes the text or it does not.
#pragma once

#include <string>

namespace tpd {

class PrintSpooler {
 public:
  virtual ~PrintSpooler() = default;
  // True when the default queue took the text. A terminating signal while
  // it waits throws ProgramEnd.
  virtual bool print(const std::string& text) = 0;
};

}  // namespace tpd
