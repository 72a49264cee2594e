#include "document/check_section.h"

#include "verify/figure_format.h"
#include "verify/verify_report.h"

namespace tpd {

namespace {

std::string withUnit(double v, const char* unit) { return figure(v) + " " + unit; }

std::string verdict(bool ok) { return ok ? "выполнено" : "не выполнено"; }

constexpr const char* kNotReached = "точка не достигнута";

}  // namespace

const std::vector<std::string>& modelLimits() {
  static const std::vector<std::string> limits = {
      "сеть за трансформатором (или за токоограничивающим реактором) — идеальные синусоидальные э.д.с.;",
      "намагничивающий ток и потери в стали трансформатора и реакторов, насыщение стали (кроме "
      "уравнительного реактора, который при насыщении представлен одним сопротивлением);",
      "времена включения и выключения тиристоров и ток обратного восстановления: тиристор — ключ с "
      "диодом, падение напряжения которого задано при Iн;",
      "систему управления: угол регулирования в каждой точке постоянен, регуляторов тока и скорости нет;",
      "механику привода: скорость, а с ней э.д.с. двигателя, в каждой точке постоянна;",
      "реакцию якоря, падение напряжения на щетках и нагрев обмоток во время работы.",
  };
  return limits;
}

std::vector<Plot> pointPlots(const PointFigures& p, double currentTarget, const std::string& currentTargetName,
                             double voltageTarget) {
  Plot current{"i", "А", "ток якоря", p.t, p.id,
               {{PlotLevel::Kind::Target, currentTarget, currentTargetName + " = " + withUnit(currentTarget, "А")}},
               p.reached};
  Plot voltage{"u", "В", "выпрямленное напряжение", p.t, p.ud,
               {{PlotLevel::Kind::Mean, p.udMean, "среднее Ud = " + withUnit(p.udMean, "В")}}, p.reached};
  if (voltageTarget > 0.0)
    voltage.levels.push_back({PlotLevel::Kind::Target, voltageTarget, "Uн = " + withUnit(voltageTarget, "В")});
  return {current, voltage};
}

DocumentCheck documentCheck(const Circuit& c, const CheckResult& r) {
  DocumentCheck check;
  check.modelNotes = modelLimits();
  const std::string text = textReport(c, r);
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    check.verdictLines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }

  const PointFigures &p1 = r.lowestFull, &p2 = r.lowestLeast, &p3 = r.nominal;
  check.verdicts = {
      {{"1-я гармоника тока при Wмин и токе Iн", "не более " + withUnit(c.rippleLimit, "%"),
        p1.reached ? withUnit(p1.rippleRmsPercent, "%") : kNotReached, verdict(r.rippleOk)}},
      {{"Наименьший мгновенный ток при Wмин и токе Iс.мин (ток непрерывен)", "более 0 А",
        p2.reached ? withUnit(p2.idMin, "А") : kNotReached, verdict(r.continuityOk)}},
      {{"Средний ток при Wн", "Iн = " + withUnit(c.In, "А") + " достигается",
        p3.reached ? withUnit(p3.idMean, "А") : kNotReached, verdict(r.nominalOk)}},
  };
  if (r.equalizingOk)
    check.verdicts.push_back({{"Средний уравнительный ток в точке 3", "не более Iур = " + withUnit(c.Iur, "А"),
                               p3.reached && r.iurMean ? withUnit(*r.iurMean, "А") : kNotReached,
                               verdict(*r.equalizingOk)}});

  struct Point {
    const PointFigures& p;
    const char* name;
    double target;
    const char* targetName;
    double voltageTarget;
  } points[] = {
      {p1, "точка 1: Wмин, ток Iн", c.In, "Iн", 0.0},
      {p2, "точка 2: Wмин, ток Iс.мин", c.Ismin, "Iс.мин", 0.0},
      {p3, "точка 3: Wн, ток Iн", c.In, "Iн", c.Un},
  };
  for (const Point& point : points) {
    const std::vector<Plot> plots = pointPlots(point.p, point.target, point.targetName, point.voltageTarget);
    const std::string settled = point.p.reached ? "" : std::string(" (") + kNotSettled + ")";
    check.plots.push_back({std::string("Ток якоря, ") + point.name + settled, plots[0]});
    check.plots.push_back({std::string("Выпрямленное напряжение, ") + point.name + settled, plots[1]});
  }
  return check;
}

}  // namespace tpd
