#include "web/web_variant_end.h"

#include <emscripten.h>

#include <string>

#include "datafile/design_file.h"
#include "dialogue/design_state.h"
#include "verify/circuit.h"
#include "verify/dialogue_check.h"
#include "web/page_simulator.h"

EM_JS(void, tpd_tools_design, (const char* text), { window.tpdTools.setDesign(UTF8ToString(text)); });
EM_JS(int, tpd_tools_verify_wanted, (), { return window.tpdTools.verifyWanted() ? 1 : 0; });
EM_JS(void, tpd_tools_checked, (double seconds), { window.tpdTools.checked(seconds); });

namespace tpd {

std::function<void(const DesignState&, Console&)> webVariantEnd(PictureDisplay& pictures) {
  return [&pictures](const DesignState& s, Console& console) {
    const std::string design = encodeDesign(s);
    tpd_tools_design(design.c_str());
    if (!tpd_tools_verify_wanted()) return;
    // As in the terminal edition, the check takes the design as its file
    // holds it; a field the file cannot hold (not finite) is judged by the
    // circuit where it needs it.
    DecodedDesign d = decodeDesign(design);
    if (!d.state) {
      CircuitOrError circuit = circuitFromDesign(s);
      console.printLine(circuit.circuit ? "проверка моделированием не удалась: " + d.error
                                        : "проверка моделированием невозможна: " + circuit.error);
      return;
    }
    const double started = emscripten_get_now();
    PageSimulator simulator;
    DialogueCheck check = runDialogueCheck(*d.state, simulator);
    tpd_tools_checked((emscripten_get_now() - started) / 1000);
    showDialogueCheck(check, console, pictures);
  };
}

}  // namespace tpd
