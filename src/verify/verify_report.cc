/*
 * Turns one finished CheckResult into a Russian text report or a single JSON object. The text
 * lists the operating points in order and ends with a verdict table, its numbers cut to four
 * significant digits; the JSON takes the doubles unrounded. Verdicts are copied from the result
 * and not worked out again from the printed figures, so a row shows whatever flag the check set.
 * Figures of the equalizing current are optional and depend on the result, not on the circuit
 * code.
 */
#include "verify/verify_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "dialogue/utf8.h"
#include "verify/figure_format.h"

namespace tpd {
namespace {

std::string fmt(double v, const char* unit = "") {
  std::string s = figure(v);
  if (*unit) s += std::string(" ") + unit;
  return s;
}

std::string verdict(bool ok) { return ok ? "выполнено" : "не выполнено"; }

// "точка не достигается: ..." with the figures of the nearest end.
std::string notReached(const PointFigures& p, double target, const char* what) {
  // `what` follows "при", so callers must pass it in the prepositional case: "при угле 0 ток 24 А
  // вместо 30 А".
  return "   точка не достигается: при " + std::string(what) + " ток " + fmt(p.idMean, "А") + " вместо " +
         fmt(target, "А") + "\n";
}

// Pads by characters, not bytes: a Cyrillic letter is two bytes.
std::string padded(std::string s, std::size_t width) {
  // Text already as wide as the column comes back unchanged, with no gap before the next cell.
  const std::size_t chars = toU32(s).size();
  if (chars < width) s.append(width - chars, ' ');
  return s;
}

// One line of the verdict table: the requirement, the simulated figure,
// the target, the verdict.
std::string row(const std::string& name, const std::string& simulated, const std::string& target, bool ok) {
  // The columns take 38 + 14 + 12 = 64 characters and the longest verdict 12, so a row whose cells
  // fit ends at 76, within the 80-column screen.
  return padded(name, 38) + padded(simulated, 14) + padded(target, 12) + verdict(ok) + "\n";
}

}  // namespace

std::string textReport(const Circuit& c, const CheckResult& r) {
  std::string out = "ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ, схема C = " + std::to_string(c.code) + "\n";
  const PointFigures& p1 = r.lowestFull;
  out += "1. Wмин, ток Iн: угол " + fmt(p1.alpha, "рад") + " (Aмакс " + fmt(c.Amaks, "рад") + ")\n";
  if (!p1.reached) out += notReached(p1, c.In, "угле 0");
  out += "   Ud=" + fmt(p1.udMean, "В") + " Id=" + fmt(p1.idMean, "А") + " 1-я гарм.=" +
         fmt(p1.rippleRmsPercent, "%") + " размах=" + fmt(p1.ripplePP, "А") + "\n";
  const PointFigures& p2 = r.lowestLeast;
  out += "2. Wмин, ток Iс.мин: угол " + fmt(p2.alpha, "рад") + ", э.д.с. " + fmt(p2.emf, "В") + "\n";
  // The target here is the least load current Iс.мин; points 1 and 3 are measured against the
  // rated current.
  if (!p2.reached) out += notReached(p2, c.Ismin, "крайней э.д.с.");
  out += "   Id=" + fmt(p2.idMean, "А") + " наименьший ток " + fmt(p2.idMin, "А") + ": ток " +
         (p2.continuous ? "непрерывный" : "прерывистый") + "\n";
  out += "   Lсум=" + fmt(c.Lsum, "Гн") + " Lкр=" + fmt(c.Lkr, "Гн") + "\n";
  const PointFigures& p3 = r.nominal;
  out += "3. Wн, ток Iн: угол " + fmt(p3.alpha, "рад") + "\n";
  if (!p3.reached) out += notReached(p3, c.In, "угле 0");
  out += "   Ud=" + fmt(p3.udMean, "В") + " (Uн " + fmt(c.Un, "В") + ") Id=" + fmt(p3.idMean, "А") +
         " 1-я гарм.=" + fmt(p3.rippleRmsPercent, "%") + " размах=" + fmt(p3.ripplePP, "А") + "\n";
  if (r.iurMean) out += "4. Уравнительный ток в точке 3: " + fmt(*r.iurMean, "А") + " (Iур " + fmt(c.Iur, "А") + ")\n";

  out += "\n";
  out += padded("Требование", 38) + padded("Модель", 14) + padded("Цель", 12) + "Вывод\n";
  // When the point was not reached, the ripple belongs to some other current, so the cell says so
  // instead of giving a number.
  out += row("1-я гармоника тока при Wмин, %", p1.reached ? fmt(p1.rippleRmsPercent) : "не достиг.",
             "<= " + fmt(c.rippleLimit), r.rippleOk);
  out += row("наименьший ток при Iс.мин, А", fmt(p2.idMin), "> 0", r.continuityOk);
  // The mean current is printed even when the point was not reached, since the shortfall itself is
  // the finding: 24 against 30.
  out += row("ток Iн при Wн, А", fmt(p3.idMean), fmt(c.In), r.nominalOk);
  // If equalizingOk is set and point 3 was reached, iurMean must be set too, because it is
  // dereferenced here.
  if (r.equalizingOk)
    out += row("уравнительный ток, А", p3.reached ? fmt(*r.iurMean) : "не достиг.", "<= " + fmt(c.Iur),
               *r.equalizingOk);
  return out;
}

// ordered_json writes keys in the order they are assigned, so moving an assignment changes the
// output text.
std::string jsonReport(const Circuit& c, const CheckResult& r) {
  using nlohmann::ordered_json;
  auto loaded = [](const PointFigures& p) {
    ordered_json j;
    j["reached"] = p.reached;
    j["alpha"] = p.alpha;
    j["ud_mean"] = p.udMean;
    j["id_mean"] = p.idMean;
    j["ripple_rms_percent"] = p.rippleRmsPercent;
    j["ripple_pp"] = p.ripplePP;
    return j;
  };
  ordered_json doc;
  doc["format"] = "tpd-verify";
  doc["version"] = 1;
  doc["lowest_speed_full_current"] = loaded(r.lowestFull);
  // The least-load point has its own keys: the EMF, the smallest current and continuity replace
  // the voltage and ripple figures.
  ordered_json least;
  least["reached"] = r.lowestLeast.reached;
  least["alpha"] = r.lowestLeast.alpha;
  least["emf"] = r.lowestLeast.emf;
  least["id_mean"] = r.lowestLeast.idMean;
  least["id_min"] = r.lowestLeast.idMin;
  least["continuous"] = r.lowestLeast.continuous;
  doc["lowest_speed_least_load"] = least;
  doc["nominal"] = loaded(r.nominal);
  // Without an equalizing current the key stays and holds null, so a script can look it up for
  // every circuit.
  if (r.iurMean)
    doc["equalizing"] = ordered_json{{"iur_mean", *r.iurMean}};
  else
    doc["equalizing"] = nullptr;
  ordered_json v;
  v["ripple"] = r.rippleOk;
  v["continuity"] = r.continuityOk;
  v["nominal"] = r.nominalOk;
  if (r.equalizingOk)
    v["equalizing"] = *r.equalizingOk;
  else
    v["equalizing"] = nullptr;
  doc["verdict"] = v;
  (void)c;
  // dump() without an indent puts the whole object on one line.
  return doc.dump() + "\n";
}

}  // namespace tpd
