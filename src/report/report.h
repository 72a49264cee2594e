// The printed results report of a finished variant.
#pragma once

#include <string>
#include <vector>

#include "dialogue/design_state.h"
#include "ports/report_printer.h"

namespace tpd {

// Writes the 89 lines of the report from the state, every line for every
// circuit (a quantity the variant did not set prints what the state holds),
// numbers in the console format, then closes the printer and returns where
// the report went.
PrintOutcome printReport(const DesignState& state, ReportPrinter& printer);

// The fields the report prints a value of, in the order it prints them.
std::vector<float DesignState::*> reportedFields();

// The screen line for an outcome: empty when the report was printed.
std::string outcomeLine(const PrintOutcome& outcome);

}  // namespace tpd
