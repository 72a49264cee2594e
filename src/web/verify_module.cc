// The page's tpd-verify: a module of its own, loaded with the first check
// (web/page/companions.js), so that the page's first load carries neither
// the check nor its simulator. As tpd-verify --dialogue does for tpd, it
// takes the design file's text and hands back what the dialogue shows
// (encodeDialogueCheck); besides, the main figures for the page and the
// point texts the document's check section is judged from again. The
// simulator is the page's (web/page_simulator), awaited through Asyncify.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "datafile/design_file.h"
#include "verify/check.h"
#include "verify/design_check.h"
#include "verify/dialogue_check.h"
#include "web/check_points.h"
#include "web/page_simulator.h"

EM_JS(void, tpd_verify_answer, (const char* dialogue, const char* report, const char* p0, const char* p1, const char* p2), {
  const text = (at) => (at ? UTF8ToString(at) : null);
  Module["tpdAnswer"] = { dialogue: text(dialogue), report: text(report), points: p0 ? [p0, p1, p2].map(text) : null };
});

// Hands the page the way to the check: Module.tpdCheck(designText)
// resolves to the answer above.
EM_JS(void, tpd_verify_attach, (), {
  Module["tpdCheck"] = async (design) => {
    const size = lengthBytesUTF8(design) + 1;
    const at = _malloc(size);
    stringToUTF8(design, at, size);
    Module["tpdAnswer"] = null;
    try {
      await ccall("tpd_verify_check", null, ["number"], [at], { async: true });
    } finally {
      _free(at);
    }
    return Module["tpdAnswer"];
  };
});

namespace tpd {
namespace {

const std::string kFailed = "проверка моделированием не удалась: ";

// The simulator of one job of the check: the page's, with its own time
// limit as each job's simulator has in tpd-verify; once the simulator could
// not be loaded, that answer for every later job of the check instead of
// another attempt.
class JobSimulator : public CircuitSimulator {
 public:
  explicit JobSimulator(std::shared_ptr<std::optional<SimulationResult>> unavailable)
      : unavailable_(std::move(unavailable)) {}
  SimulationResult run(const std::string& netlist, const std::vector<std::string>& vectors,
                       double stopTime) override {
    if (*unavailable_) return **unavailable_;
    SimulationResult r = page_.run(netlist, vectors, stopTime);
    if (r.failure == SimulationResult::Failure::Unavailable) *unavailable_ = r;
    return r;
  }

 private:
  std::shared_ptr<std::optional<SimulationResult>> unavailable_;
  PageSimulator page_;
};

// The main figures of the check under the names tpd-verify --json gives
// them (JSON written here: the library's writer for doubles would make the
// module larger); nothing when the check did not run to the end.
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
// A figure that tpd-verify leaves out (null) for a point not reached or not
// simulated is left out here too, not a zero.
std::string pointFigures(const char* name, const PointFigures& p) {
  const double nan = std::nan("");
  auto known = [&](bool is, double v) { return is ? v : nan; };
  return std::string("\"") + name + "\": " +
         object({field("reached", p.reached), field("alpha", p.alpha), field("emf", p.emf),
                 field("steady_current", p.steadyCurrent), field("ud_mean", known(simulated(p), p.udMean)),
                 field("id_mean", p.idMean), field("id_min", known(p.reached, p.idMin)),
                 field("continuous", known(p.reached, p.continuous)),
                 field("ripple_rms_percent", known(p.reached, p.rippleRmsPercent)),
                 field("ripple_pp", known(p.reached, p.ripplePP)),
                 field("secondary_rms_max", p.secondaryRmsMax.value_or(nan))});
}

std::string checkReport(const CheckResult& r) {
  const double nan = std::nan("");
  return object({pointFigures("lowest_speed_full_current", r.lowestFull),
                 pointFigures("lowest_speed_least_load", r.lowestLeast), pointFigures("nominal", r.nominal),
                 "\"verdict\": " + object({field("ripple", r.rippleOk), field("continuity", r.continuityOk),
                                           field("nominal", r.nominalOk),
                                           field("equalizing", r.equalizingOk ? *r.equalizingOk : nan),
                                           field("valve_current", r.valveCurrentOk), field("valve_rms", r.valveRmsOk),
                                           field("valve_reverse", r.valveReverseOk),
                                           field("valve_forward", r.valveForwardOk), field("valve_loss", r.valveLossOk),
                                           field("secondary_rms", r.secondaryOk ? *r.secondaryOk : nan)})});
}

}  // namespace
}  // namespace tpd

extern "C" EMSCRIPTEN_KEEPALIVE void tpd_verify_check(const char* text) {
  using namespace tpd;
  const DecodedDesign d = decodeDesign(text ? text : "");
  if (!d.state) {
    const std::string dialogue = encodeDialogueCheck({{kFailed + d.error}, std::nullopt});
    tpd_verify_answer(dialogue.c_str(), nullptr, nullptr, nullptr, nullptr);
    return;
  }
  // One job after another: the page has one simulator worker.
  RecordedJobs jobs;
  auto unavailable = std::make_shared<std::optional<SimulationResult>>();
  const DialogueCheck check =
      runDialogueCheck(*d.state, {jobs, [unavailable] { return std::make_unique<JobSimulator>(unavailable); }});
  const std::string dialogue = encodeDialogueCheck(check);
  const std::vector<std::string> points = check.picture ? jobs.texts() : std::vector<std::string>();
  std::string report;
  if (points.size() == 3) {
    // The same check judged again from its points, for its figures.
    const DesignCheck again = replayedCheck(*d.state, points);
    if (again.outcome.result) report = checkReport(*again.outcome.result);
  }
  if (report.empty()) {
    tpd_verify_answer(dialogue.c_str(), nullptr, nullptr, nullptr, nullptr);
    return;
  }
  tpd_verify_answer(dialogue.c_str(), report.c_str(), points[0].c_str(), points[1].c_str(), points[2].c_str());
}

int main() { tpd_verify_attach(); }
