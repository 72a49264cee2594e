// The command interpreter that starts external programs.
#pragma once

#include <string>

namespace tpd {

class CommandShell {
 public:
  virtual ~CommandShell() = default;
  // Runs the command through the interpreter and waits for it to end. False
  // when the interpreter itself could not be started. A terminating signal
  // during the wait throws ProgramEnd when the program is over.
  virtual bool run(const std::string& command) = 0;
};

}  // namespace tpd
