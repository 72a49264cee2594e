#include "verify/waveform_raster.h"

#include <algorithm>
#include <cstdio>

#include "diagrams/canvas.h"
#include "verify/figure_format.h"

namespace tpd {
namespace {

// One panel: title on `row`, the plot in the cells of the next ten rows,
// the value scale in the first six columns.
void panel(DiagramCanvas& canvas, int row, const std::string& title, const PointFigures& p, double target,
           bool showZero) {
  // A point not reached is drawn as the run went, and says it did not
  // settle; one settled without a run has no curve, and says so.
  canvas.putLabel(row, 1, p.reached        ? title
                          : simulated(p) ? title + ", режим не установился"
                                         : title + ", точка не моделировалась");
  const int left = 7 * 8, right = 79 * 8, top = row * 8 + 2, bottom = (row + 10) * 8 - 2;
  double lo = std::min({p.idMin, target, showZero ? 0.0 : target});
  double hi = std::max(p.idMax, target);
  double pad = std::max((hi - lo) * 0.1, 0.01 * std::max(std::abs(hi), 1.0));
  lo -= pad;
  hi += pad;
  auto y = [&](double v) { return static_cast<float>(bottom - (v - lo) / (hi - lo) * (bottom - top)); };
  double span = p.t.empty() ? 1 : p.t.back();
  auto x = [&](double t) { return static_cast<float>(left + t / span * (right - left)); };

  canvas.drawLine(left, top, left, bottom);
  canvas.drawLine(left, bottom, right, bottom);
  canvas.putLabel(row + 1, 1, figure(hi));
  canvas.putLabel(row + 10, 1, figure(lo));
  auto dashed = [&](double v) {
    for (int px = left; px < right; px += 8) canvas.drawLine(px, y(v), std::min(px + 3, right), y(v));
  };
  dashed(target);
  if (showZero && lo < 0) dashed(0);
  for (std::size_t i = 1; i < p.t.size(); ++i) canvas.drawLine(x(p.t[i - 1]), y(p.id[i - 1]), x(p.t[i]), y(p.id[i]));
}

}  // namespace

void drawCurrentPlot(DiagramCanvas& canvas, const Circuit& c, const CheckResult& r) {
  // The window of whichever point ran (the two run alike).
  const PointFigures& ran = simulated(r.lowestFull) ? r.lowestFull : r.lowestLeast;
  const std::string window = simulated(ran) ? ", 0..." + figure(ran.t.back() * 1000) + " мс" : "";
  panel(canvas, 1, "Ток якоря,А" + window + ". Wмин, Iн (- - Iн=" + figure(c.In) + ")", r.lowestFull, c.In, false);
  // The zero line only where the current comes near it.
  bool nearZero = r.lowestLeast.idMin < 0.5 * c.Ismin;
  panel(canvas, 13, "Wмин, Iс.мин (- - Iс.мин=" + figure(c.Ismin) + (nearZero ? " и 0)" : ")"), r.lowestLeast,
        c.Ismin, nearZero);
}

Raster currentPlot(const Circuit& c, const CheckResult& r) {
  Raster raster;
  DiagramCanvas canvas(raster);
  drawCurrentPlot(canvas, c, r);
  return raster;
}

}  // namespace tpd
