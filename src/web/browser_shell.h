// The command interpreter of a page: there is none. A command shows one line
// saying so for a moment, and the program goes on as after a run.
#pragma once

#include "ports/command_shell.h"

namespace tpd {

class BrowserShell : public CommandShell {
 public:
  bool run(const std::string& command) override;
};

}  // namespace tpd
