// The spine of the program: title, circuit list, schematic, initial data,
// the chain of stages and the end-of-variant questions, over one
// DesignState that lives as long as the program.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "calc/stages.h"
#include "dialogue/console.h"
#include "dialogue/design_state.h"
#include "ports/report_printer.h"

namespace tpd {

class PictureDisplay;
class DataFiles;
class CommandShell;

struct MainPorts {
  Console& console;
  PictureDisplay& pictures;
  DataFiles& files;
  ReportPrinter& printer;
  Stage firstStage;  // the calculation chain starts here
  // Called after "ВАРИАНТ РАСЧЕТА ОКОНЧЕН" of each variant, before the
  // repeat question (the design file, the simulation check); may be empty.
  std::function<void(const DesignState&)> variantEnded = {};
  // Called after the report went to the printer (or its file), with the
  // variant printed (the design document); returns a line for the screen,
  // or an empty text. May be empty.
  std::function<std::string(const DesignState&)> reportPrinted = {};
  // Starts the external tools of the component choices; none: they are not
  // started.
  CommandShell* shell = nullptr;
};

// Runs variants until the print question ends the program. Returns where
// the report went, nullopt when it was not asked for; a report that did not
// go to the printer has been announced on the screen.
std::optional<PrintOutcome> runMainSequence(DesignState& s, InitialData& data, MainPorts& ports);

}  // namespace tpd
