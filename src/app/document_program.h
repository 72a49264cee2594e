// The design document of a finished variant, written by the tpd-report
// program (beside this one), so that the dialogue program itself never
// loads the document libraries.
#pragma once

#include <string>

#include "app/run_program.h"
#include "dialogue/design_state.h"

namespace tpd {

class Files;
class CompanionPrograms;

// The cells of the document's title block given on tpd's command line
// (empty: left blank), handed on to tpd-report as its options.
struct DocumentInscription {
  std::string designation, organization, author, checker;
};

// Hands the state to tpd-report as a design file in a scratch folder and
// has it write the PDF, with the simulation check when `check` is set.
// Returns the line for the screen: the file named, or why it could not be
// written (and that it failed).
AddedLine writeDesignDocument(const DesignState& state, const std::string& pdfPath, bool check, Files& files,
                              CompanionPrograms& programs, const DocumentInscription& inscription = {});

}  // namespace tpd
