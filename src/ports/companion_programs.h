// The companion programs of this one (tpd-verify, tpd-report), started as
// children: without a shell, their standard output going nowhere, their
// standard error kept.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tpd {

struct CompanionRun {
  std::string name;                   // "tpd-verify": the program beside this one
  std::vector<std::string> args = {};  // after the program's name
  std::chrono::milliseconds timeout{0};
};

struct CompanionEnd {
  enum class Kind {
    Exited,      // code: its exit status
    NotStarted,  // code: the system's error number
    TimedOut,    // still running at the timeout: ended with its group
    Killed,      // code: the signal that ended it
  };
  Kind kind = Kind::NotStarted;
  int code = 0;
  std::string program = {};    // as it was started (a path, or a name looked up on PATH)
  std::string errorLine = {};  // the first line it wrote to its standard error
  bool succeeded() const { return kind == Kind::Exited && code == 0; }
};

class CompanionPrograms {
 public:
  virtual ~CompanionPrograms() = default;
  // Runs it and waits. A terminating signal that arrives meanwhile ends the
  // child and throws ProgramEnd, as it would anywhere else.
  virtual CompanionEnd run(const CompanionRun& run) = 0;
};

}  // namespace tpd
