/*
 * Turns the circuit and the finished check into table text: one row per requirement, the lines
 * under the table that explain a failure, and a fixed list of simplifications. No limit is tested
 * here: each row's ok flag is copied from the result, while its criterion is only printed from the
 * circuit's ratings. A change to a criterion must therefore be made both here and where the flag
 * is set.
 */
#include "verify/verdicts.h"

#include "verify/figure_format.h"

namespace tpd {

std::vector<VerdictRow> verdictRows(const Circuit& c, const CheckResult& r) {
  const PointFigures &p1 = r.lowestFull, &p2 = r.lowestLeast, &p3 = r.nominal;
  // The number is dropped for a point out of reach, because a transient figure beside a limit
  // would read as a result.
  auto shown = [](bool reached, double v) { return reached ? figure(v) : std::string(kNotReachedFigure); };
  std::vector<VerdictRow> rows = {
      {"1-я гармоника тока при Wмин, %", shown(p1.reached, p1.rippleRmsPercent), "<= " + figure(c.rippleLimit),
       r.rippleOk},
      {"наименьший ток при Iс.мин, А", shown(p2.reached, p2.idMin), "> " + figure(kZeroCurrentShare * c.In),
       r.continuityOk},
      {"ток Iн при Wн, А", shown(p3.reached, p3.idMean), figure(c.In) + "±" + figure(kReachedShare * c.In),
       r.nominalOk},
  };
  // No verdict means no row at all; iurPoint is read only when iurMean holds a value.
  if (r.equalizingOk) {
    std::string name = "уравнительный ток";
    if (r.iurMean) name += " (точка " + std::to_string(r.iurPoint) + ")";
    rows.push_back({name + ", А", r.iurMean ? figure(*r.iurMean) : kNotReachedFigure, "<= " + figure(c.Iur),
                    *r.equalizingOk});
  }
  // One reached point is enough to show the valves' maxima; with none there is no maximum to
  // print.
  const bool any = r.reachedCount() > 0;
  const ValveFigures& v = r.valves;
  auto valve = [&](const char* name, double value, double limit, bool ok) {
    rows.push_back({name, shown(any, value), "<= " + figure(limit), ok});
  };
  valve("средний ток вентиля, А", v.meanMax, c.ratedCurrent, r.valveCurrentOk);
  valve("действующий ток вентиля, А", v.rmsMax, c.formFactor * c.ratedCurrent, r.valveRmsOk);
  valve("обратное напряжение вентиля, В", v.reversePeakMax, c.ratedReverse, r.valveReverseOk);
  valve("прямое напряжение вентиля, В", v.forwardPeakMax, c.ratedBlocking, r.valveForwardOk);
  valve("потери в вентиле, Вт", v.lossMax, c.ratedLoss, r.valveLossOk);
  // value_or(0) is needed because the argument is evaluated before shown decides; that 0 is not
  // printed.
  if (r.secondaryOk)
    rows.push_back({"действующий ток вторичной обмотки, А",
                    shown(any && r.secondaryRmsMax, r.secondaryRmsMax.value_or(0)), "<= " + figure(c.I2fn),
                    *r.secondaryOk});
  return rows;
}

std::vector<std::string> partialMaximumNote(const Circuit& c, const CheckResult& r) {
  const int reachedCount = r.reachedCount(), missedCount = 3 - reachedCount;
  if (reachedCount == 0 || missedCount == 0) return {};
  std::string reached, missed;
  // Index n stands for point n + 1, so points() must keep the table's order: with only the third
  // missed, the lists read "1, 2" and "3".
  for (int n = 0; n < 3; ++n) {
    std::string& list = r.points()[n]->reached ? reached : missed;
    if (!list.empty()) list += ", ";
    list += std::to_string(n + 1);
  }
  // The rows that take the largest over the points (every joint-control
  // circuit has a transformer); the line stays within the 80 columns.
  const std::string what = c.jointControl  ? "Уравнительный ток, вентиль и обмотка"
                           : c.transformer ? "Вентиль и вторичная обмотка"
                                           : "Вентиль";
  return {what + ": наибольшие значения в " + (reachedCount == 1 ? "точке " : "точках ") + reached + ";",
          (missedCount == 1 ? "точка " + missed + " не достигается" : "точки " + missed + " не достигаются") +
              ", поэтому эти требования не выполнены."};
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& modelOmissions() {
  static const std::vector<std::string> items = {
      "сеть только при номинальном напряжении и без сопротивления;",
      "трансформатор без ветви намагничивания и без подмагничивания;",
      "Uнн - линейное напряжение, рассеяние - Lтф расчета;",
      "вентили без времени выключения;",
      "ток сглаживающего реактора с Iндр не сравнивается;",
      "при совместном управлении угол между 30 и 150 градусами.",
  };
  return items;
}

}  // namespace tpd
