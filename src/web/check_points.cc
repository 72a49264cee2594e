#include "web/check_points.h"

#include <memory>

namespace tpd {
namespace {

// Hands back the kept texts in the jobs' order; runs none of the jobs.
class ReplayedJobs : public SeparateJobs {
 public:
  explicit ReplayedJobs(const std::vector<std::string>& texts) : texts_(texts) {}
  std::vector<std::optional<std::string>> run(const std::vector<Job>& jobs) override {
    std::vector<std::optional<std::string>> results(jobs.size());
    for (std::size_t k = 0; k < jobs.size() && k < texts_.size(); ++k) results[k] = texts_[k];
    return results;
  }

 private:
  const std::vector<std::string>& texts_;
};

}  // namespace

std::vector<std::optional<std::string>> RecordedJobs::run(const std::vector<Job>& jobs) {
  done_ = JobsInTurn().run(jobs);
  return done_;
}

std::vector<std::string> RecordedJobs::texts() const {
  std::vector<std::string> texts;
  for (const std::optional<std::string>& d : done_) {
    if (!d) return {};
    texts.push_back(*d);
  }
  return texts;
}

DesignCheck replayedCheck(const DesignState& s, const std::vector<std::string>& points) {
  ReplayedJobs jobs(points);
  // No job runs, so no simulator is ever made.
  return checkDesign(s, {jobs, [] { return std::unique_ptr<CircuitSimulator>(); }});
}

}  // namespace tpd
