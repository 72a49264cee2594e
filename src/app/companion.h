// Running a companion program (tpd-verify, tpd-report) for the dialogue and
// saying in one line why it failed.
#pragma once

#include <string>

#include "ports/companion_programs.h"

namespace tpd {

struct CompanionOutcome {
  bool ok = false;
  std::string failure;  // when !ok: one line for the dialogue screen
};

// Runs it through the port; the failure names the cause: the program's own
// first line of standard error when it wrote one (quoted as it is), else
// what became of it (not there, over its time, ended by a signal, its exit
// status).
CompanionOutcome runCompanion(CompanionPrograms& programs, const CompanionRun& run);

// The line for an end that is not a success; empty for a success.
std::string companionFailure(const CompanionEnd& end, const CompanionRun& run);

}  // namespace tpd
