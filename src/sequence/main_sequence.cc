/*
 * Runs one calculation variant per pass of a loop: title, circuit number, drawing, initial data,
 * stage chain, closing questions. Everything passes through one DesignState, which is not reset
 * between variants, so a field stays as the last variant left it unless a step sets it again.
 * InitialData is the copy exchanged with the data files.
 */
#include "sequence/main_sequence.h"

#include "calc/ask.h"
#include "datafile/file_offers.h"
#include "diagrams/circuit_diagram.h"
#include "dialogue/circuit_list.h"
#include "report/report.h"
#include "sequence/initial_data.h"

namespace tpd {
namespace {

constexpr const char* kTitle = " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д";

constexpr const char* kVariantEnd = "        ВАРИАНТ РАСЧЕТА ОКОНЧЕН";
constexpr const char* kRepeatQuestion = "Желаете повторить расчет (1),нет(2)";
constexpr const char* kPrintQuestion = "РЕЗУЛЬТАТЫ РАСПЕЧАТАТЬ (1), НЕТ (2)";

// A question answered 1 or 2; any other number shows the error line and
// asks again.
float askOneOrTwo(Console& c, const char* question) {
  // The question is passed as a callable so that it is printed again after each rejected answer.
  return askChoice(c, [&] { c.printLine(question); }, "", {1.0f, 2.0f});
}

// A nonzero FileMode from offerLoad leads to the review and skips both the errors question and the
// save offer; zero leads to typed entry.
void takeInitialData(DesignState& s, InitialData& data, MainPorts& p) {
  Console& c = p.console;
  s.FileMode = offerLoad(data, c, p.files);
  // Needed before the branch: the review reads the values from s, not from data.
  copyInto(s, data);
  if (s.FileMode != 0) {
    reviewInitialData(s, c);
    c.waitKey();
    c.clearScreen();
    return;
  }
  bool repeated = false;
  do {
    enterInitialData(s, c, repeated);
    repeated = true;
  } while (askInputErrors(c));
  // offerSave takes its values from data, so the typed fields must be copied back first.
  copyFrom(s, data);
  s.FileMode = offerSave(data, c, p.files);
}

}  // namespace

std::optional<PrintOutcome> runMainSequence(DesignState& s, InitialData& data, MainPorts& p) {
  Console& c = p.console;
  for (;;) {
    c.clearScreen();
    // Reset for each variant, since a drawing may have replaced it: after circuit 0 sets 3.141583,
    // a variant without a drawing must start from 3.14 again.
    s.Pi = 3.14f;

    c.locate(3, 23);
    c.printLine(kTitle);
    c.waitKey();
    c.clearScreen();

    for (const CircuitListLine& line : circuitListLines()) {
      c.locate(line.row, 17);
      c.printLine(line.text);
    }
    c.locate(22, 36);
    s.C = c.inputNumber();  // taken as typed: the stages decide what it means

    // The drawing decides Pi for the stages; no drawing leaves it as it is.
    if (const std::optional<float> pi = showCircuitDiagram(s.C, c, p.pictures)) s.Pi = *pi;
    takeInitialData(s, data, p);

    runStageChain(p.firstStage, s, StagePorts{c, p.shell});

    c.printLine(kVariantEnd);
    if (p.variantEnded) p.variantEnded(s);
    s.RepeatAnswer = askOneOrTwo(c, kRepeatQuestion);
    if (s.RepeatAnswer == 1) continue;

    s.PrintAnswer = askOneOrTwo(c, kPrintQuestion);
    if (s.PrintAnswer == 1) {
      PrintOutcome outcome = printReport(s, p.printer);
      const std::string notice = outcomeLine(outcome);
      if (!notice.empty()) c.printLine(notice);
      if (p.reportPrinted) {
        const std::string line = p.reportPrinted(s);
        if (!line.empty()) c.printLine(line);
      }
      return outcome;
    }
    return std::nullopt;
  }
}

}  // namespace tpd
