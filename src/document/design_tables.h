// The document's tables of a design, made from the field table: the 17
// initial values (name as the dialogue gives it, symbol, value, unit), and
// the quantities the report prints under the stage that computes them for
// the design's circuit. Values in the report's number form.
#pragma once

#include <string>
#include <vector>

#include "dialogue/design_state.h"
#include "document/table.h"

namespace tpd {

std::vector<TableRow> initialDataRows(const DesignState& state);

// A heading row per stage, in the order of the chain, then its quantities
// in the order of the report. A quantity no stage computes for the circuit
// is left out (the report lines show what the state holds for it).
std::vector<TableRow> resultRows(const DesignState& state);

// A value as the report shows it, without the blanks around it.
std::string tableValue(float value);

}  // namespace tpd
