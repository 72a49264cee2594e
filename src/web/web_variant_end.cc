#include "web/web_variant_end.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "datafile/design_file.h"
#include "dialogue/design_state.h"
#include "ports/separate_jobs.h"
#include "verify/check.h"
#include "verify/design_check.h"
#include "verify/circuit.h"
#include "verify/dialogue_check.h"
#include "web/page_simulator.h"
#include "web/web_document.h"

EM_JS(void, tpd_tools_design, (const char* text), { window.tpdTools.setDesign(UTF8ToString(text)); });
EM_JS(int, tpd_tools_verify_wanted, (), { return window.tpdTools.verifyWanted() ? 1 : 0; });
EM_JS(void, tpd_tools_checked, (double seconds, const char* report),
      { window.tpdTools.checked(seconds, report ? UTF8ToString(report) : null); });

namespace tpd {
namespace {

// The simulator's answers of one check, kept, so that the check run a
// second time over the same design (for its figures as JSON) simulates
// nothing again; and, once the simulator could not be loaded, that answer
// for every later job of the check instead of another attempt.
struct Answers {
  std::map<std::tuple<std::string, std::vector<std::string>, double>, SimulationResult> kept;
  std::optional<SimulationResult> unavailable;
};

// The simulator of one job of the check: the page's, its answers kept.
class KeptSimulator : public CircuitSimulator {
 public:
  explicit KeptSimulator(std::shared_ptr<Answers> answers) : answers_(std::move(answers)) {}
  SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                       double stopTime) override {
    if (answers_->unavailable) return *answers_->unavailable;
    auto key = std::make_tuple(netlist, vectors, stopTime);
    auto found = answers_->kept.find(key);
    if (found != answers_->kept.end()) return found->second;
    SimulationResult r = page_.run(netlist, vectors, stopTime);
    if (r.failure == SimulationResult::Failure::Unavailable) answers_->unavailable = r;
    return answers_->kept[key] = r;
  }

 private:
  std::shared_ptr<Answers> answers_;
  PageSimulator page_;  // its own time limit, as each job's simulator has in tpd-verify
};

// The main figures of the check under the names tpd-verify --json gives
// them (JSON written here: the library's writer for doubles would make the
// page's first load larger); nothing when the check did not run to the end.
// The check is kept for the document too.
std::string field(const char* name, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, std::isfinite(v) ? "\"%s\": %.17g" : "\"%s\": null", name, v);
  return buf;
}

std::string object(std::initializer_list<std::string> fields) {
  std::string out = "{";
  for (const std::string& f : fields) out += (out.size() > 1 ? ", " : "") + f;
  return out + "}";
}

// Yes and no as 1 and 0: the test reads them as tpd-verify's true and false.
std::string pointFigures(const char* name, const PointFigures& p) {
  return std::string("\"") + name + "\": " +
         object({field("reached", p.reached), field("alpha", p.alpha), field("emf", p.emf),
                 field("steady_current", p.steadyCurrent), field("ud_mean", p.udMean), field("id_mean", p.idMean),
                 field("id_min", p.idMin), field("continuous", p.continuous),
                 field("ripple_rms_percent", p.rippleRmsPercent), field("ripple_pp", p.ripplePP)});
}

std::string checkReport(const DesignState& s, const CheckPorts& ports) {
  const DesignCheck checked = checkDesign(s, ports);
  if (!checked.circuit || !checked.outcome.result) return {};
  const CheckResult& r = *checked.outcome.result;
  pageDocument().keepCheck(*checked.circuit, r);  // the document's check section, simulated once
  const double nan = std::nan("");
  return object({pointFigures("lowest_speed_full_current", r.lowestFull),
                 pointFigures("lowest_speed_least_load", r.lowestLeast), pointFigures("nominal", r.nominal),
                 "\"verdict\": " + object({field("ripple", r.rippleOk), field("continuity", r.continuityOk),
                                           field("nominal", r.nominalOk),
                                           field("equalizing", r.equalizingOk ? *r.equalizingOk : nan),
                                           field("valve_current", r.valveCurrentOk), field("valve_rms", r.valveRmsOk),
                                           field("valve_reverse", r.valveReverseOk),
                                           field("valve_forward", r.valveForwardOk), field("valve_loss", r.valveLossOk)})});
}

}  // namespace

std::function<void(const DesignState&, Console&)> webVariantEnd(PictureDisplay& pictures) {
  return [&pictures](const DesignState& s, Console& console) {
    const std::string date = designDate();
    const std::string design = encodeDesign(s, date);
    tpd_tools_design(design.c_str());
    // The document, as tpd-report makes it, is of the design as its file
    // holds it; so is the check, as in the terminal edition.
    DecodedDesign d = decodeDesign(design);
    keepPageVariant(d.state ? *d.state : s, date);
    if (!tpd_tools_verify_wanted()) return;
    // A design the reader refuses (none that a finished variant makes) is
    // named by the circuit when it makes none, as the check would.
    if (!d.state) {
      CircuitOrError circuit = circuitFromDesign(s);
      console.printLine(circuit.circuit ? "проверка моделированием не удалась: " + d.error
                                        : "проверка моделированием невозможна: " + circuit.russianError);
      return;
    }
    // The check takes seconds: what the variant printed is shown first, and
    // a line says what is being waited for.
    console.printLine("Идет проверка моделированием…");
    console.showNow();
    const double started = emscripten_get_now();
    // One job after another: the page has one simulator worker.
    JobsInTurn jobs;
    auto answers = std::make_shared<Answers>();
    const CheckPorts ports{jobs, [answers] { return std::make_unique<KeptSimulator>(answers); }};
    DialogueCheck check = runDialogueCheck(*d.state, ports);
    const double seconds = (emscripten_get_now() - started) / 1000;
    const std::string report = check.picture ? checkReport(*d.state, ports) : std::string();
    tpd_tools_checked(seconds, report.empty() ? nullptr : report.c_str());
    showDialogueCheck(check, console, pictures);
  };
}

}  // namespace tpd
