#include "web/web_variant_end.h"

#include <emscripten.h>

#include <map>
#include <string>
#include <tuple>

#include "datafile/design_file.h"
#include "dialogue/design_state.h"
#include "verify/check.h"
#include "verify/circuit.h"
#include "verify/dialogue_check.h"
#include "verify/verify_report.h"
#include "web/page_simulator.h"

EM_JS(void, tpd_tools_design, (const char* text), { window.tpdTools.setDesign(UTF8ToString(text)); });
EM_JS(int, tpd_tools_verify_wanted, (), { return window.tpdTools.verifyWanted() ? 1 : 0; });
EM_JS(void, tpd_tools_checked, (double seconds, const char* report),
      { window.tpdTools.checked(seconds, report ? UTF8ToString(report) : null); });

namespace tpd {
namespace {

// Keeps every answer of the simulator, so that the check run a second time
// over the same design (for its figures as JSON) simulates nothing again.
class ReplayingSimulator : public CircuitSimulator {
 public:
  explicit ReplayingSimulator(CircuitSimulator& simulator) : simulator_(simulator) {}
  SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                       double stopTime) override {
    auto key = std::make_tuple(netlist, vectors, stopTime);
    auto found = answers_.find(key);
    if (found != answers_.end()) return found->second;
    return answers_[key] = simulator_.run(netlist, vectors, stopTime);
  }

 private:
  CircuitSimulator& simulator_;
  std::map<std::tuple<std::string, std::vector<std::string>, double>, SimulationResult> answers_;
};

// The figures of the check as tpd-verify --json gives them; nothing when the
// check did not run to the end.
std::string checkReport(const DesignState& s, CircuitSimulator& simulator) {
  CircuitOrError circuit = circuitFromDesign(s);
  if (!circuit.circuit) return {};
  CheckOutcome outcome = runCheck(*circuit.circuit, simulator);
  return outcome.result ? jsonReport(*circuit.circuit, *outcome.result) : std::string();
}

}  // namespace

std::function<void(const DesignState&, Console&)> webVariantEnd(PictureDisplay& pictures) {
  return [&pictures](const DesignState& s, Console& console) {
    const std::string design = encodeDesign(s, designDate());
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
    // The check takes seconds: what the variant printed is shown first, and
    // a line says what is being waited for.
    console.printLine("Идет проверка моделированием…");
    console.showNow();
    const double started = emscripten_get_now();
    PageSimulator page;
    ReplayingSimulator simulator(page);
    DialogueCheck check = runDialogueCheck(*d.state, simulator);
    const double seconds = (emscripten_get_now() - started) / 1000;
    const std::string report = check.picture ? checkReport(*d.state, simulator) : std::string();
    tpd_tools_checked(seconds, report.empty() ? nullptr : report.c_str());
    showDialogueCheck(check, console, pictures);
  };
}

}  // namespace tpd
