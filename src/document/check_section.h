// The simulation check as the design document shows it: the check's own
// text (figures and verdict table), and the current and voltage of each
// operating point over the measured supply periods.
#pragma once

#include "document/design_document.h"
#include "verify/check.h"
#include "verify/circuit.h"

namespace tpd {

DocumentCheck documentCheck(const Circuit& c, const CheckResult& r);

}  // namespace tpd
