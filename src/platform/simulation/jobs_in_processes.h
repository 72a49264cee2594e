// Each job in a child process of its own, all at once: the simulator library
// is one per process and not re-entrant, so the points of a check run side
// by side only this way. The children are forked before the parent has
// loaded the library (it never does) and hand back their result through a
// pipe.
#pragma once

#include <chrono>

#include "ports/separate_jobs.h"

namespace tpd {

class JobsInProcesses : public SeparateJobs {
 public:
  // A child still running `timeLimit` after the start is ended (SIGTERM, so
  // that it removes its own files, then SIGKILL) and its result is lost.
  explicit JobsInProcesses(std::chrono::duration<double> timeLimit) : timeLimit_(timeLimit) {}

  std::vector<std::optional<std::string>> run(const std::vector<Job>& jobs) override;

 private:
  std::chrono::duration<double> timeLimit_;
};

}  // namespace tpd
