#include "verify/dialogue_check.h"

#include <algorithm>
#include <sstream>

#include "diagrams/canvas.h"
#include "verify/check.h"
#include "verify/design_check.h"
#include "verify/verify_report.h"
#include "verify/waveform_raster.h"

namespace tpd {

namespace {
constexpr std::string_view kImpossible = "проверка моделированием невозможна: ";
}  // namespace

DialogueCheck runDialogueCheck(const DesignState& s, const CheckPorts& ports) {
  const DesignCheck checked = checkDesign(s, ports);
  if (!checked.circuit) return {{std::string(kImpossible) + checked.russianCircuitError}, std::nullopt};
  const CheckOutcome& outcome = checked.outcome;
  if (!outcome.result) return {{"проверка моделированием не удалась: " + russianFailure(outcome.failure)}, std::nullopt};
  DialogueCheck check;
  std::istringstream table(textReport(*checked.circuit, *outcome.result));
  for (std::string line; std::getline(table, line);) check.lines.push_back(line);
  check.picture = currentPlot(*checked.circuit, *outcome.result);
  return check;
}

bool checkImpossible(const DialogueCheck& check) {
  return !check.picture && check.lines.size() == 1 && check.lines[0].starts_with(kImpossible);
}

void showDialogueCheck(const DialogueCheck& check, Console& console, PictureDisplay& pictures) {
  // The points' text and the verdict table under it are longer together
  // than the screen: the text is read first, then a key shows the table
  // (from its blank line on) below what stays of it.
  const auto table = check.picture ? std::find(check.lines.begin(), check.lines.end(), std::string())
                                   : check.lines.end();
  for (auto line = check.lines.begin(); line != table; ++line) console.printLine(*line);
  if (!check.picture) return;
  if (table != check.lines.end()) {
    console.waitKey();
    for (auto line = table; line != check.lines.end(); ++line) console.printLine(*line);
  }
  console.waitKey();

  Raster raster;
  DiagramCanvas canvas(raster, console, pictures);
  canvas.beginDrawing();
  raster = *check.picture;
  canvas.waitKey();
  canvas.endDrawing(false);
}

}  // namespace tpd
