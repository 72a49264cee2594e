#include "document/waveform_pngs.h"

#include "document/check_section.h"
#include "document/plot.h"
#include "verify/figure_format.h"

namespace tpd {

std::vector<NamedPng> waveformPngs(const Circuit& c, const CheckResult& r) {
  struct Point {
    const PointFigures& p;
    const char* name;
    double target;
    const char* targetName;
    double voltageTarget;
  } points[] = {
      {r.lowestFull, "1. Wмин, Iн", c.In, "Iн", 0},
      {r.lowestLeast, "2. Wмин, Iс.мин", c.Ismin, "Iс.мин", 0},
      {r.nominal, "3. Wн, Iн", c.In, "Iн", c.Un},
  };
  std::vector<NamedPng> pngs;
  int k = 0;
  for (const Point& point : points) {
    ++k;
    const std::string heading = std::string(point.name) + (point.p.reached ? "" : " (точка не достигается)") +
                                ": α = " + figure(point.p.alpha) + " рад";
    const std::string png =
        plotsPng(heading, pointPlots(point.p, point.target, point.targetName, point.voltageTarget), 900, 700);
    pngs.push_back({"point" + std::to_string(k) + ".png", png});
  }
  return pngs;
}

}  // namespace tpd
