/*
 * Wires the platform's objects into a console and the main sequence, runs the dialogue, and folds
 * its end into one result. The optional hooks are wrapped in lambdas that note a failed output in
 * locals of runProgram, which are read once the sequence has returned. An exception leaves by a
 * catch block instead, and those notes are dropped.
 */
#include "app/run_program.h"

#include <exception>

#include "calc/stages.h"
#include "dialogue/console.h"
#include "sequence/main_sequence.h"
#include "dialogue/program_end.h"
#include "report/report.h"

namespace tpd {

ProgramResult runProgram(ProgramPlatform& p) {
  try {
    DesignState state;
    InitialData data{};
    Console console(p.keys, p.display, &p.directory);
    MainPorts ports{console, p.pictures, p.files, p.printer, Stage{runConverterEmf}};
    ports.shell = p.shell;
    // Set by either hook and not reset, so one unwritten design file among several variants is
    // enough for status 1.
    bool outputLost = false;
    if (p.variantEnded)
      ports.variantEnded = [&p, &console, &outputLost](const DesignState& s) {
        if (!p.variantEnded(s, console)) outputLost = true;
      };
    std::string documentLine;
    if (p.reportPrinted)
      ports.reportPrinted = [&p, &console, &documentLine, &outputLost](const DesignState& s) {
        // The document takes seconds: the report's notice is shown first,
        // and a line says what is being waited for.
        console.printLine("Идет подготовка документа…");
        console.showNow();
        const AddedLine added = p.reportPrinted(s);
        if (added.failed) outputLost = true;
        return documentLine = added.line;
      };
    const std::optional<PrintOutcome> outcome = runMainSequence(state, data, ports);
    ProgramResult result;
    if (outcome) {
      result.notice = outcomeLine(*outcome);
      // The line break is added just when the printer has a line of its own; after a plain
      // printing the document's line stands alone.
      if (!documentLine.empty()) result.notice += (result.notice.empty() ? "" : "\n") + documentLine;
      // Results that went nowhere are a failure, though the dialogue ended.
      if (outcome->kind == PrintOutcome::Kind::Lost) result.status = 1;
    }
    if (outputLost) result.status = 1;
    return result;
  } catch (const ProgramEnd& end) {
    return {end.exitStatus(), {}, end.message()};
  } catch (const std::exception& e) {
    return {1, {}, std::string("tpd: ") + e.what()};
  } catch (...) {
    return {1, {}, "tpd: unexpected failure"};
  }
}

}  // namespace tpd
