// The printed results report of a finished variant.
#pragma once

#include <string>

#include "dialogue/design_state.h"
#include "report/report_printer.h"

namespace tpd {

// Writes the 89 lines of the report from the state, every line for every
// circuit (a quantity the variant did not set prints what the state holds),
// then closes the printer and returns what close() returned.
std::string printReport(const DesignState& state, ReportPrinter& printer);

}  // namespace tpd
