#include "verify/dialogue_check.h"

#include <sstream>

#include "diagrams/canvas.h"
#include "verify/check.h"
#include "verify/verify_report.h"
#include "verify/waveform_raster.h"

namespace tpd {

void showSimulationCheck(const DesignState& s, Console& console, PictureDisplay& pictures,
                         CircuitSimulator& simulator) {
  CircuitOrError circuit = circuitFromDesign(s);
  if (!circuit.circuit) {
    console.printLine("проверка моделированием невозможна: " + circuit.error);
    return;
  }
  CheckOutcome outcome = runCheck(*circuit.circuit, simulator);
  if (!outcome.result) {
    console.printLine("проверка моделированием не удалась: " + outcome.error);
    return;
  }
  std::istringstream table(textReport(*circuit.circuit, *outcome.result));
  for (std::string line; std::getline(table, line);) console.printLine(line);
  console.waitKey();

  Raster raster;
  DiagramCanvas canvas(raster, console, pictures);
  canvas.beginDrawing();
  drawCurrentPlot(canvas, *circuit.circuit, *outcome.result);
  canvas.waitKey();
  canvas.endDrawing(false);
}

}  // namespace tpd
