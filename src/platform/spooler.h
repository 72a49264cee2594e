// The default print queue through `lp` (found on PATH), and the folders a
// report may be kept in when the queue does not take it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "ports/print_spooler.h"

namespace tpd {

// ".", then $HOME (when set), then $TMPDIR, or /tmp when it is not set.
std::vector<std::string> defaultReportFolders();

class LpSpooler : public PrintSpooler {
 public:
  // `timeout`: how long `lp` may take before it is ended.
  explicit LpSpooler(std::chrono::milliseconds timeout = std::chrono::seconds(30)) : timeout_(timeout) {}
  // The text on lp's standard input; true for lp's exit status 0.
  bool print(const std::string& text) override;

 private:
  std::chrono::milliseconds timeout_;
};

}  // namespace tpd
