// The design document: A4 sheets with the border frame and the main
// inscription; the schematic as a numbered figure, the initial data and
// the results by stage as tables, the report lines as printed, and
// optionally the simulation check (the model, the check's text, the
// verdicts against their criteria, the waveforms as numbered figures).
// The PDF carries its title, subject, author and creator, a bookmark per
// section and the page labels "Лист N". The layout is made once
// (document_layout.h) and drawn into the PDF or as SVG.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogue/design_state.h"
#include "document/plot.h"
#include "document/sheet.h"
#include "document/table.h"

namespace tpd {

struct DocumentFigure {
  std::string caption;  // after "Рисунок N — "
  Plot plot;
};

// The simulation check as the document shows it.
struct DocumentCheck {
  std::vector<std::string> modelNotes;    // what the model leaves out
  std::vector<std::string> verdictLines;  // the check's own text, line by line
  std::vector<TableRow> verdicts;         // requirement, criterion, model, verdict
  std::string verdictNote;                // why a row within its limit fails, or empty
  std::vector<DocumentFigure> plots;
  std::string plotsNote;                  // which points have no curves, or empty
};

// Who made the document and for whom: the cells of the main inscription.
struct DocumentPeople {
  std::string designation, organization, author, checker;
};

struct DocumentContent {
  std::string date;     // the day the design was finished, "YYYY-MM-DD"
  std::string creator;  // the program and its version
  std::vector<TableRow> initialData;  // name, symbol, value, unit
  std::vector<TableRow> results;      // stage headings and quantities
  std::optional<DocumentCheck> check;
};

class MappedFiles;

// The PDF bytes; empty when a face's file cannot be read. The font files
// are mapped by `fontFiles`. Native builds only.
std::string designDocumentPdf(const DesignState& state, const DocumentContent& content,
                              const DocumentPeople& inscription, MappedFiles& fontFiles);

// The same sheets as A4 SVG documents, one a sheet, drawn without cairo
// (every edition has them): text as <text> in the DejaVu families, at the
// places the PDF has it, the schematic by the canvas's SVG writer.
std::vector<std::string> designDocumentSvgSheets(const DesignState& state, const DocumentContent& content,
                                                 const DocumentPeople& inscription);

// The circuit's name as the list of circuits gives it, on one line with
// single blanks; empty for a code of no circuit.
std::string circuitTitle(const DesignState& state);

}  // namespace tpd
