/*
 * Runs a companion program through its port and turns the end into a flag and one line of text,
 * where the kind of end picks the wording and a success gives an empty line.
 */
#include "app/companion.h"

#include <cstring>

namespace tpd {

std::string companionFailure(const CompanionEnd& end, const CompanionRun& run) {
  if (end.succeeded()) return {};
  const std::string& program = end.program.empty() ? run.name : end.program;
  switch (end.kind) {
    case CompanionEnd::Kind::NotStarted:
      // The system's own words, as the shell would say them.
      return program + ": " + std::strerror(end.code);
    // A line the program wrote before its time ran out is not quoted: the limit, cut to whole
    // seconds, is the cause to show.
    case CompanionEnd::Kind::TimedOut: {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(run.timeout).count();
      return program + " не закончила работу за " + std::to_string(seconds) + " с";
    }
    case CompanionEnd::Kind::Killed:
      if (!end.errorLine.empty()) return end.errorLine;
      return program + " прервана сигналом " + std::to_string(end.code);
    case CompanionEnd::Kind::Exited:
      if (!end.errorLine.empty()) return end.errorLine;
      return program + " завершилась с кодом " + std::to_string(end.code);
  }
  return program;
}

CompanionOutcome runCompanion(CompanionPrograms& programs, const CompanionRun& run) {
  const CompanionEnd end = programs.run(run);
  return {end.succeeded(), companionFailure(end, run)};
}

}  // namespace tpd
