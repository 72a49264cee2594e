// The results of the simulation check for people (Russian, 80 columns: the
// figures of each operating point and the verdict table) and for scripts
// (one JSON object, SI units, angles in radians).
#pragma once

#include <string>

#include "verify/check.h"

namespace tpd {

std::string textReport(const Circuit& c, const CheckResult& r);
std::string jsonReport(const Circuit& c, const CheckResult& r);

}  // namespace tpd
