/*
 * Draws the three operating points of a check result in a fixed order and writes each as a
 * numbered PNG, stopping at the first failure; files already written by then stay.
 */
#include "platform/simulation/waveform_png.h"

#include "document/check_section.h"
#include "document/plot.h"
#include "platform/atomic_file.h"
#include "verify/figure_format.h"

namespace tpd {

bool writeWaveformPngs(const std::string& dir, const Circuit& c, const CheckResult& r, std::string* reason) {
  struct Point {
    // Refers into `r` instead of copying the figures, so the table must not outlive the call.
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
  int k = 0;
  for (const Point& point : points) {
    ++k;
    const std::string heading = std::string(point.name) + (point.p.reached ? "" : " (точка не достигается)") +
                                ": α = " + figure(point.p.alpha) + " рад";
    const std::string png =
        plotsPng(heading, pointPlots(point.p, point.target, point.targetName, point.voltageTarget), 900, 700);
    // An empty image counts as a failed drawing; `reason` may be null here.
    if (png.empty()) {
      if (reason) *reason = "the plot could not be drawn";
      return false;
    }
    if (!replaceFile(dir + "/point" + std::to_string(k) + ".png", png, reason)) return false;
  }
  return true;
}

}  // namespace tpd
