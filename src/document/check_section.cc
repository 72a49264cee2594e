/*
 * Turns the outcome of a simulation check into the texts, verdict rows and captioned plots that
 * the design document prints. documentCheck drives the rest: it splits the check's report into
 * lines, words the verdict rows, then walks the operating points from plottedPoints, which has
 * pointPlots build a pair of plots for each. The pair's order, current then voltage, is a contract
 * between pointPlots and documentCheck, which picks the plots by index. Nothing is kept between
 * calls.
 */
#include "document/check_section.h"

#include "verify/figure_format.h"
#include "verify/verdicts.h"
#include "verify/verify_report.h"

namespace tpd {

namespace {

std::string withUnit(double v, const char* unit) { return figure(v) + " " + unit; }

std::string verdict(bool ok) { return ok ? "выполнено" : "не выполнено"; }

constexpr const char* kNotReached = "точка не достигнута";

}  // namespace

const std::vector<std::string>& modelLimits() { return modelOmissions(); }

std::vector<Plot> pointPlots(const PointFigures& p, double currentTarget, const std::string& currentTargetName,
                             double voltageTarget) {
  Plot current{"i", "А", "ток якоря", p.t, p.id,
               {{PlotLevel::Kind::Target, currentTarget, currentTargetName + " = " + withUnit(currentTarget, "А")}},
               p.reached};
  Plot voltage{"u", "В", "выпрямленное напряжение", p.t, p.ud, {}, p.reached};
  // A point out of reach without a run has no curve and no mean.
  if (simulated(p)) voltage.levels.push_back({PlotLevel::Kind::Mean, p.udMean, "среднее Ud = " + withUnit(p.udMean, "В")});
  // Zero stands for no target: the two points at Wмин pass 0.0 and get no Uн line, while the
  // nominal point passes c.Un.
  if (voltageTarget > 0.0)
    voltage.levels.push_back({PlotLevel::Kind::Target, voltageTarget, "Uн = " + withUnit(voltageTarget, "В")});
  return {current, voltage};
}

// Each entry refers to its figures inside `r` and does not copy them, so `r` must outlive the
// returned list.
std::vector<PlottedPoint> plottedPoints(const Circuit& c, const CheckResult& r) {
  return {
      {r.lowestFull, "Wмин, ток Iн", pointPlots(r.lowestFull, c.In, "Iн", 0.0)},
      {r.lowestLeast, "Wмин, ток Iс.мин", pointPlots(r.lowestLeast, c.Ismin, "Iс.мин", 0.0)},
      {r.nominal, "Wн, ток Iн", pointPlots(r.nominal, c.In, "Iн", c.Un)},
  };
}

DocumentCheck documentCheck(const Circuit& c, const CheckResult& r) {
  DocumentCheck check;
  check.modelNotes = modelLimits();
  const std::string text = textReport(c, r);
  std::size_t from = 0;
  // A final newline adds no empty line, but a blank line inside the text is kept: "a", newline,
  // newline, "b", newline gives "a", "" and "b".
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    check.verdictLines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }

  // The same rows as the check's own table, with the document's wording of
  // a point not reached.
  for (const VerdictRow& row : verdictRows(c, r))
    check.verdicts.push_back({{row.requirement, row.criterion,
                               row.simulated == kNotReachedFigure ? kNotReached : row.simulated, verdict(row.ok)}});
  for (const std::string& line : partialMaximumNote(c, r))
    check.verdictNote += (check.verdictNote.empty() ? "" : " ") + line;

  int k = 0;
  std::vector<int> unplotted;
  for (const PlottedPoint& point : plottedPoints(c, r)) {
    // The number advances for a skipped point too: with point 1 not simulated the captions still
    // say 2 and 3, in step with the numbered list of points in the document's model section.
    const std::string name = "точка " + std::to_string(++k) + ": " + point.name;
    // A point that was not simulated (an EMF above the converter's voltage)
    // has no curve to show; the check's text says why, the figures' note
    // that they are missing.
    if (!simulated(point.figures)) {
      unplotted.push_back(k);
      continue;
    }
    const std::string settled = point.figures.reached ? "" : std::string(" (") + kNotSettled + ")";
    check.plots.push_back({std::string("Ток якоря, ") + name + settled, point.plots[0]});
    check.plots.push_back({std::string("Выпрямленное напряжение, ") + name + settled, point.plots[1]});
  }
  if (!unplotted.empty()) {
    std::string numbers;
    for (int n : unplotted) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
    // The note's verb, pronoun and noun agree with the number of points: "Точка 3 не
    // моделировалась", but "Точки 2, 3 не моделировались".
    const bool one = unplotted.size() == 1;
    check.plotsNote = (one ? "Точка " : "Точки ") + numbers +
                      (one ? " не моделировалась, так как она не достигается" : " не моделировались, так как они не достигаются") +
                      " (причина — в тексте проверки выше); " + (one ? "ее" : "их") + " кривых нет.";
  }
  return check;
}

}  // namespace tpd
