// The command interpreter of a page: there is none. A command shows one line
// saying so for a moment, and the program goes on as after a run.
#pragma once

#include <string>

#include "ports/command_shell.h"

namespace tpd {

// The line shown for a command: the element database and the printer set-up
// are named by what they are.
std::string toolLine(const std::string& command);

class BrowserShell : public CommandShell {
 public:
  bool run(const std::string& command) override;
};

}  // namespace tpd
