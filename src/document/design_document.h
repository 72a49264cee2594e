// The design document: an A4 PDF with a title block (the circuit's name as
// the list of circuits gives it, the date), the schematic as vector
// graphics, the report lines as printed, and optionally the simulation
// check's verdict table and waveform plots.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogue/design_state.h"

namespace tpd {

// One waveform plot: a curve over time and the target it is held against.
struct DocumentPlot {
  std::string title;
  std::string yLabel;            // quantity and unit, e.g. "i, А"
  std::vector<double> t, y;      // time in seconds, values
  std::optional<double> target;  // drawn as a dashed line
  std::string targetLabel;
};

// The simulation check as the document shows it.
struct DocumentCheck {
  std::vector<std::string> verdictLines;  // the verdict table, line by line
  std::vector<DocumentPlot> plots;
};

struct DocumentContent {
  std::string date;                   // as the title block shows it
  std::optional<DocumentCheck> check;
};

// The PDF bytes; empty when cairo fails.
std::string designDocumentPdf(const DesignState& state, const DocumentContent& content);

// Today's date as the title block shows it (dd.mm.yyyy, local time).
std::string documentDate();

}  // namespace tpd
