// The check of a page's variant travels between the page's modules as the
// texts of its three point checks (encodePointCheck, the form in which a
// job hands its point back): the check keeps them as its jobs return them,
// and the document judges them again without simulating anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogue/design_state.h"
#include "ports/separate_jobs.h"
#include "verify/design_check.h"

namespace tpd {

// The jobs one after another, each one's text kept.
class RecordedJobs : public SeparateJobs {
 public:
  std::vector<std::optional<std::string>> run(const std::vector<Job>& jobs) override;
  // Of the last run; empty unless every job handed its text back.
  std::vector<std::string> texts() const;

 private:
  std::vector<std::optional<std::string>> done_;
};

// The check of `s` from the kept texts: the same figures and verdicts, and
// no simulator asked for. Texts that are not the three of a run end it as
// a job that handed nothing back does.
DesignCheck replayedCheck(const DesignState& s, const std::vector<std::string>& points);

}  // namespace tpd
