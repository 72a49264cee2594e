/*
 * Turns a circuit and its check result into the lines and curves that the design document draws.
 * The verdict text is cut into lines, and each operating point yields a current plot and a voltage
 * plot.
 */
#include "document/check_section.h"

#include <cstdio>

#include "verify/verify_report.h"

namespace tpd {

namespace {

std::string amperes(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g А", v);
  return buf;
}

void addPoint(DocumentCheck& check, const std::string& name, const PointFigures& p,
              std::optional<double> currentTarget, const std::string& currentTargetName,
              std::optional<double> voltageTarget, const std::string& voltageTargetName) {
  check.plots.push_back({name + ": ток якоря", "i, А", p.t, p.id, currentTarget, currentTargetName});
  check.plots.push_back({name + ": выпрямленное напряжение", "u, В", p.t, p.ud, voltageTarget, voltageTargetName});
}

}  // namespace

DocumentCheck documentCheck(const Circuit& c, const CheckResult& r) {
  DocumentCheck check;
  const std::string text = textReport(c, r);
  std::size_t from = 0;
  // A final line end adds no empty line, while blank lines inside the text are kept: "a\n\nb\n"
  // gives "a", "", "b".
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    check.verdictLines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  addPoint(check, "1. Wмин, ток Iн", r.lowestFull, c.In, "Iн = " + amperes(c.In), std::nullopt, "");
  addPoint(check, "2. Wмин, ток Iс.мин", r.lowestLeast, c.Ismin, "Iс.мин = " + amperes(c.Ismin),
           std::nullopt, "");
  char un[32];
  std::snprintf(un, sizeof un, "Uн = %.4g В", c.Un);
  // Only this point has a voltage target; the two before it pass nullopt, so their voltage plots
  // get no dashed line.
  addPoint(check, "3. Wн, ток Iн", r.nominal, c.In, "Iн = " + amperes(c.In), c.Un, un);
  return check;
}

}  // namespace tpd
