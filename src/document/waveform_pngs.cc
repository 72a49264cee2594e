/*
 * Draws one PNG per plotted point, numbering the points from 1 in the order plottedPoints gives
 * them; the number picks the file name and opens the heading.
 */
#include "document/waveform_pngs.h"

#include "document/check_section.h"
#include "document/plot.h"
#include "verify/figure_format.h"

namespace tpd {

std::vector<std::string> waveformPngNames() { return {"point1.png", "point2.png", "point3.png"}; }

std::vector<NamedPng> waveformPngs(const Circuit& c, const CheckResult& r) {
  std::vector<NamedPng> pngs;
  int k = 0;
  for (const PlottedPoint& point : plottedPoints(c, r)) {
    ++k;
    const std::string heading = std::to_string(k) + ". " + point.name +
                                (point.figures.reached ? "" : " (точка не достигается)") + ": α = " +
                                figure(point.figures.alpha) + " рад";
    // The names bound the points: at() throws std::out_of_range on a fourth.
    pngs.push_back({waveformPngNames().at(k - 1), plotsPng(heading, point.plots, 900, 700)});
  }
  return pngs;
}

}  // namespace tpd
