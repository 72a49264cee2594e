#include "verify/verify_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "dialogue/utf8.h"
#include "verify/figure_format.h"
#include "verify/verdicts.h"

namespace tpd {
namespace {

std::string fmt(double v, const char* unit = "") {
  std::string s = figure(v);
  if (*unit) s += std::string(" ") + unit;
  return s;
}

std::string verdict(bool ok) { return ok ? "выполнено" : "не выполнено"; }

// The lines of a point out of reach: the current it settles to (or, not
// run, the most it can carry) and why.
std::string notReached(const PointFigures& p) {
  const bool atMost = !simulated(p) && p.idMean > 0;
  std::string out = std::string("   точка не достигается: ток ") + (atMost ? "не более " : "установится ") +
                    fmt(p.idMean, "А") + " вместо " + fmt(p.targetCurrent, "А") + "\n";
  if (!p.reason.empty()) out += "   " + p.reason + "\n";
  return out;
}

// Pads by characters, not bytes: a Cyrillic letter is two bytes. A text
// as wide as its column or wider still ends in a blank, so that it never
// runs into the next column.
std::string padded(std::string s, std::size_t width) {
  const std::size_t chars = toU32(s).size();
  s.append(chars < width ? width - chars : 1, ' ');
  return s;
}

// The screen is 80 columns: a longer line (a reason with its figures, the
// valves' six figures) breaks at a blank that fits and goes on indented by
// three. Best before a figure's name ("P=18.51", "(Iур 3 А)"), else at any
// blank, but never between a figure and its unit, nor at a lone "=".
constexpr std::size_t kColumns = 80;
bool isUnit(std::u32string_view word) {
  while (!word.empty() && std::u32string_view(U"),;:.").find(word.back()) != std::u32string_view::npos)
    word.remove_suffix(1);
  for (std::u32string_view unit : {U"А", U"В", U"Вт", U"Ом", U"Гн", U"%", U"рад", U"мс", U"с"})
    if (word == unit) return true;
  return false;
}
bool startsAFigure(std::u32string_view word) {
  return word.starts_with(U"(") || (word.find(U'=') != std::u32string_view::npos && !word.starts_with(U"="));
}
std::string fitted(const std::string& text) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    std::u32string line = toU32(std::string_view(text).substr(from, end - from));
    while (line.size() > kColumns) {
      std::size_t best = 0, any = 0;
      for (std::size_t k = 1; k <= kColumns; ++k) {
        // A blank between two words; the break takes the blank away.
        if (line[k] != U' ' || line[k - 1] == U' ' || k + 1 >= line.size() || line[k + 1] == U' ') continue;
        const std::size_t next = line.find(U' ', k + 1);
        const std::u32string_view word =
            std::u32string_view(line).substr(k + 1, next == std::u32string::npos ? next : next - k - 1);
        // "Edo = 256 В": the "=" keeps its name and its figure with it.
        const bool afterEquals = k >= 2 && line[k - 1] == U'=' && line[k - 2] == U' ';
        if (isUnit(word) || word == U"=" || afterEquals) continue;
        any = k;
        if (startsAFigure(word)) best = k;
      }
      const std::size_t cut = best ? best : any;
      if (cut == 0) break;  // one word longer than the screen: left whole
      out += toUtf8(std::u32string_view(line).substr(0, cut)) + "\n";
      line = U"   " + line.substr(cut + 1);
    }
    out += toUtf8(line) + "\n";
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return out;
}

// One line of the verdict table: the requirement, the simulated figure,
// the criterion applied, the verdict.
std::string row(const std::string& name, const std::string& simulated, const std::string& target, bool ok) {
  // The columns take 38 + 14 + 12 = 64 characters and the longest verdict 12, so a row whose cells
  // fit ends at 76, within the 80-column screen.
  return padded(name, 38) + padded(simulated, 14) + padded(target, 12) + verdict(ok) + "\n";
}

constexpr const char* kNotReached = kNotReachedFigure;

std::string loadedPoint(const PointFigures& p) {
  // A point settled without a run has no voltage to show.
  if (!p.reached) return notReached(p) + (simulated(p) ? "   Ud=" + fmt(p.udMean, "В") + "\n" : "");
  return "   Ud=" + fmt(p.udMean, "В") + " Id=" + fmt(p.idMean, "А") + " 1-я гарм.=" + fmt(p.rippleRmsPercent, "%") +
         " размах=" + fmt(p.ripplePP, "А") + "\n";
}

}  // namespace

std::string textReport(const Circuit& c, const CheckResult& r) {
  std::string out = "ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ, схема C = " + std::to_string(c.code) + "\n";
  const PointFigures& p1 = r.lowestFull;
  out += "1. Wмин, ток Iн: угол " + fmt(p1.alpha, "рад") + " (Aмакс " + fmt(c.Amaks, "рад") + ")\n";
  out += loadedPoint(p1);
  const PointFigures& p2 = r.lowestLeast;
  out += "2. Wмин, ток Iс.мин: угол " + fmt(p2.alpha, "рад") + ", э.д.с. " + fmt(p2.emf, "В") + "\n";
  if (!p2.reached)
    out += notReached(p2);
  else
    out += "   Id=" + fmt(p2.idMean, "А") + " наименьший ток " + fmt(p2.idMin, "А") + ": ток " +
           (p2.continuous ? "непрерывный" : "прерывистый") + "\n";
  out += "   Lсум=" + fmt(c.Lsum, "Гн") + " Lкр=" + fmt(c.Lkr, "Гн") + "\n";
  const PointFigures& p3 = r.nominal;
  out += "3. Wн, ток Iн: угол " + fmt(p3.alpha, "рад") + "\n";
  if (!p3.reached)
    out += notReached(p3) + (simulated(p3) ? "   Ud=" + fmt(p3.udMean, "В") + " (Uн " + fmt(c.Un, "В") + ")\n" : "");
  else
    out += "   Ud=" + fmt(p3.udMean, "В") + " (Uн " + fmt(c.Un, "В") + ") Id=" + fmt(p3.idMean, "А") + " 1-я гарм.=" +
           fmt(p3.rippleRmsPercent, "%") + " размах=" + fmt(p3.ripplePP, "А") + "\n";
  if (c.jointControl) {
    out += "4. Уравнительный ток в точках 1, 2, 3:";
    for (const PointFigures* p : {&p1, &p2, &p3})
      out += " " + (p->reached && p->iurMean ? fmt(*p->iurMean, "А") : std::string(kNotReached));
    out += " (Iур " + fmt(c.Iur, "А") + ")\n";
  }
  const ValveFigures& v = r.valves;
  // The valves' figures are the largest over the reached points: with none,
  // there are none (not zeros).
  if (r.reachedCount() == 0)
    out += std::string("5. Вентиль: ") + kNotReached + "\n";
  else
    out += "5. Вентиль: Iср=" + fmt(v.meanMax, "А") + " Iд=" + fmt(v.rmsMax, "А") + " Iмакс=" + fmt(v.peakMax, "А") +
           " Uобр=" + fmt(v.reversePeakMax, "В") + " Uпр=" + fmt(v.forwardPeakMax, "В") + " P=" + fmt(v.lossMax, "Вт") +
           "\n";
  // What the model leaves out, so that a verdict is read for what it is.
  out += "   Модель не учитывает:\n";
  for (const std::string& item : modelOmissions()) out += "   - " + item + "\n";

  out += "\n";
  out += padded("Требование", 38) + padded("Модель", 14) + padded("Цель", 12) + "Вывод\n";
  for (const VerdictRow& line : verdictRows(c, r)) out += row(line.requirement, line.simulated, line.criterion, line.ok);
  for (const std::string& line : partialMaximumNote(c, r)) out += line + "\n";
  return fitted(out);
}

std::string jsonReport(const Circuit& c, const CheckResult& r) {
  using nlohmann::ordered_json;
  auto orNull = [](bool known, double v) { return known ? ordered_json(v) : ordered_json(nullptr); };
  auto point = [&](const PointFigures& p) {
    ordered_json j;
    j["reached"] = p.reached;
    j["target_current"] = p.targetCurrent;
    j["steady_current"] = p.steadyCurrent;
    j["reason"] = p.reason.empty() ? ordered_json(nullptr) : ordered_json(p.reason);
    j["alpha"] = p.alpha;
    j["emf"] = p.emf;
    j["ud_mean"] = orNull(simulated(p), p.udMean);
    j["id_mean"] = p.idMean;
    j["id_min"] = orNull(p.reached, p.idMin);
    j["continuous"] = p.reached ? ordered_json(p.continuous) : ordered_json(nullptr);
    j["ripple_rms_percent"] = orNull(p.reached, p.rippleRmsPercent);
    j["ripple_pp"] = orNull(p.reached, p.ripplePP);
    ordered_json converters = ordered_json::array();
    for (const ConverterFigures& cf : p.converters) {
      ordered_json o;
      o["name"] = cf.name;
      o["plus_mean"] = cf.plusMean;
      if (cf.minusMean) o["minus_mean"] = *cf.minusMean;
      converters.push_back(o);
    }
    j["converters"] = converters;
    j["valves"] = ordered_json{{"mean_max", p.valves.meanMax},           {"rms_max", p.valves.rmsMax},
                               {"peak_max", p.valves.peakMax},           {"reverse_peak_max", p.valves.reversePeakMax},
                               {"forward_peak_max", p.valves.forwardPeakMax}, {"loss_max", p.valves.lossMax}};
    j["equalizing_mean"] = p.iurMean ? ordered_json(*p.iurMean) : ordered_json(nullptr);
    j["secondary_rms_max"] = p.secondaryRmsMax ? ordered_json(*p.secondaryRmsMax) : ordered_json(nullptr);
    return j;
  };
  static const char* const kKeys[] = {"lowest_speed_full_current", "lowest_speed_least_load", "nominal"};
  ordered_json doc;
  doc["format"] = "tpd-verify";
  doc["version"] = 1;
  doc[kKeys[0]] = point(r.lowestFull);
  doc[kKeys[1]] = point(r.lowestLeast);
  doc[kKeys[2]] = point(r.nominal);
  if (c.jointControl) {
    ordered_json e;
    e["target"] = c.Iur;
    e["max"] = r.iurMean ? ordered_json(*r.iurMean) : ordered_json(nullptr);
    e["point"] = r.iurMean ? ordered_json(kKeys[r.iurPoint - 1]) : ordered_json(nullptr);
    e["loops"] = r.iurMean ? ordered_json(r.points()[r.iurPoint - 1]->iurLoops) : ordered_json::array();
    doc["equalizing"] = e;
  } else {
    doc["equalizing"] = nullptr;
  }
  ordered_json v;
  v["ripple"] = r.rippleOk;
  v["continuity"] = r.continuityOk;
  v["nominal"] = r.nominalOk;
  v["equalizing"] = r.equalizingOk ? ordered_json(*r.equalizingOk) : ordered_json(nullptr);
  v["valve_current"] = r.valveCurrentOk;
  v["valve_rms"] = r.valveRmsOk;
  v["valve_reverse"] = r.valveReverseOk;
  v["valve_forward"] = r.valveForwardOk;
  v["valve_loss"] = r.valveLossOk;
  v["secondary_rms"] = r.secondaryOk ? ordered_json(*r.secondaryOk) : ordered_json(nullptr);
  doc["verdict"] = v;
  return doc.dump() + "\n";
}

}  // namespace tpd
