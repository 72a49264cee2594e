// The real command interpreter: the program named by COMSPEC, or the POSIX
// shell where COMSPEC is not set.
#pragma once

#include <string>

#include "ports/command_shell.h"

namespace tpd {

class SystemShell : public CommandShell {
 public:
  // terminalInput: the program may read the terminal (the full-screen form,
  // which gives the terminal up while it runs). Otherwise its standard input
  // is /dev/null: the keys are for tpd (a script, or a terminal in raw mode
  // that the transcript form keeps).
  explicit SystemShell(bool terminalInput) : terminalInput_(terminalInput) {}

  // COMSPEC set (and not empty): that program with the arguments "/C" and the
  // command. Otherwise /bin/sh -c with the command quoted as one word, so a
  // path is taken literally and a missing one is reported by sh itself.
  // Waits for the end; false only when the interpreter could not be started.
  // A terminating signal before the start throws ProgramEnd at once, one
  // during the wait once the program is over.
  bool run(const std::string& command) override;

 private:
  bool terminalInput_;
};

// The command as one single-quoted word of the POSIX shell.
std::string quoteForShell(const std::string& text);

}  // namespace tpd
