// The verdicts of the simulation check as rows of one table (what is
// required, what the model gave, the criterion applied, met or not) and what
// the model leaves out: the one list the check's text, the dialogue and the
// design document all print.
#pragma once

#include <string>
#include <vector>

#include "verify/check.h"
#include "verify/circuit.h"

namespace tpd {

struct VerdictRow {
  std::string requirement;  // with its unit: "ток Iн при Wн, А"
  std::string simulated;    // the figure, or "не достиг." for a point not reached
  std::string criterion;    // as applied: "> 0.3", "<= 5"
  bool ok = false;
};

std::vector<VerdictRow> verdictRows(const Circuit& c, const CheckResult& r);

// Why a row whose figure meets its criterion can still fail: the valves'
// and the equalizing current's figures are the largest over the points
// reached, and a point not reached leaves them unproven. Two lines for the
// table's foot; none when every point or none was reached.
std::vector<std::string> partialMaximumNote(const Circuit& c, const CheckResult& r);

// One item a line, Russian.
const std::vector<std::string>& modelOmissions();

constexpr const char* kNotReachedFigure = "не достиг.";

}  // namespace tpd
