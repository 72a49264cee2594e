#include "platform/companions.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "platform/child_process.h"
#include "platform/signals.h"

namespace tpd {

CompanionEnd ChildCompanions::run(const CompanionRun& run) {
  CompanionEnd end;
  end.program = programBeside(run.name);
  // posix_spawnp says nothing useful about a program that is not there.
  if (end.program.find('/') != std::string::npos && ::access(end.program.c_str(), X_OK) != 0) {
    end.code = errno;
    return end;
  }
  const int errors = memfd_create("tpd-companion-errors", MFD_CLOEXEC);
  const ChildEnd child = runChild({end.program, run.args, {}, errors}, run.timeout);
  if (errors >= 0) {
    end.errorLine = firstLine(errors);
    ::close(errors);
  }
  throwIfSignalled();  // a signal during the wait ends the program as anywhere else
  end.code = child.code;
  switch (child.kind) {
    case ChildEnd::Kind::Exited: end.kind = CompanionEnd::Kind::Exited; break;
    case ChildEnd::Kind::NotStarted: end.kind = CompanionEnd::Kind::NotStarted; break;
    case ChildEnd::Kind::Killed: end.kind = CompanionEnd::Kind::Killed; break;
    case ChildEnd::Kind::TimedOut:
    case ChildEnd::Kind::Interrupted: end.kind = CompanionEnd::Kind::TimedOut; break;
  }
  return end;
}

}  // namespace tpd
