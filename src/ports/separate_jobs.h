// Jobs that run apart from each other: the machine may run them at once,
// each in a process of its own (a job may use what exists once per process,
// the simulator library), or one after another.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tpd {

using Job = std::function<std::string()>;

class SeparateJobs {
 public:
  virtual ~SeparateJobs() = default;
  // What each job returned, in their order; nothing for a job that ended
  // without handing back its result (it crashed, a signal or the time limit
  // ended it).
  virtual std::vector<std::optional<std::string>> run(const std::vector<Job>& jobs) = 0;
};

// Every job in this process, one after another.
class JobsInTurn : public SeparateJobs {
 public:
  std::vector<std::optional<std::string>> run(const std::vector<Job>& jobs) override {
    std::vector<std::optional<std::string>> results;
    for (const Job& job : jobs) results.emplace_back(job());
    return results;
  }
};

}  // namespace tpd
