#include "document/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tpd {

namespace {

constexpr Rgb kCurve{0.0, 0.0, 0.6}, kTarget{0.8, 0.0, 0.0}, kMean{0.0, 0.5, 0.0}, kGrid{0.78, 0.78, 0.78};

std::string tickText(double v, double step) {
  char buf[32];
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 6), std::fabs(v) < step * 1e-6 ? 0.0 : v);
  return buf;
}

// The pen of a level: a target dashed, a mean dash-dotted.
Pen levelPen(PlotLevel::Kind kind) {
  Pen pen;
  pen.width = 0.8;
  if (kind == PlotLevel::Kind::Target) {
    pen.colour = kTarget;
    pen.dash = {4.0, 2.5};
  } else {
    pen.colour = kMean;
    pen.dash = {5.0, 2.0, 1.0, 2.0};
  }
  return pen;
}

Pen curvePen() {
  Pen pen;
  pen.width = 0.7;
  pen.colour = kCurve;
  pen.roundJoin = true;
  return pen;
}

Pen plainPen(double width, Rgb colour = kBlackInk) {
  Pen pen;
  pen.width = width;
  pen.colour = colour;
  return pen;
}

// The legend along the top of the box: a stretch of each line's pen and
// its name, one after the other.
void legend(Drawing& d, const Plot& plot, double x, double baseline) {
  auto item = [&](const std::string& label, const Pen& pen) {
    d.line(x, baseline - 2.5, x + 18.0, baseline - 2.5, pen);
    d.text(x + 22.0, baseline, label, Font::Sans, 7.0);
    x += 22.0 + textWidth(label, Font::Sans, 7.0) + 14.0;
  };
  item(plot.quantity + "(t) — " + plot.curveLabel, curvePen());
  for (const PlotLevel& level : plot.levels) item(level.label, levelPen(level.kind));
}

}  // namespace

double niceStep(double span, int count) {
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw * (1.0 - 1e-12)) return m * power;
  return 10.0 * power;
}

void drawPlot(Drawing& d, const Plot& plot, double x, double y, double w, double h) {
  const double left = x + 46.0, right = x + w - 6.0, top = y + 16.0, bottom = y + h - 32.0;
  legend(d, plot, left, y + 8.0);
  const bool usable = plot.t.size() >= 2 && plot.t.size() == plot.y.size();
  // In ms; the window's first sample lies just after its start, which the
  // axis shows as 0.
  const double first = usable ? plot.t.front() * 1000.0 : 0.0, t1 = usable ? plot.t.back() * 1000.0 : 0.0;
  const double t0 = first >= 0.0 && first < 0.05 * t1 ? 0.0 : first;
  double y0 = usable ? *std::min_element(plot.y.begin(), plot.y.end()) : 0.0;
  double y1 = usable ? *std::max_element(plot.y.begin(), plot.y.end()) : 0.0;
  for (const PlotLevel& level : plot.levels) {
    if (!std::isfinite(level.value)) continue;
    y0 = std::min(y0, level.value);
    y1 = std::max(y1, level.value);
  }
  if (!usable || !(t1 > t0) || !std::isfinite(y0) || !std::isfinite(y1)) {
    // An empty box would read as a plot of nothing; it says there is none
    // (a point out of reach without a run has no curve).
    d.strokeRect(left, top, right - left, bottom - top, plainPen(0.6));
    const char* none = "нет кривой: точка не моделировалась";
    d.text((left + right - textWidth(none, Font::Sans, 8.0)) / 2.0, (top + bottom) / 2.0, none, Font::Sans, 8.0);
    return;
  }
  if (y1 - y0 < 1e-9 * std::max(1.0, std::fabs(y1))) {
    y0 -= 1.0;
    y1 += 1.0;
  }
  const double yStep = niceStep(y1 - y0, 5);
  y0 = std::floor(y0 / yStep) * yStep;
  y1 = std::ceil(y1 / yStep) * yStep;
  const double tStep = niceStep(t1 - t0, 8);
  auto px = [&](double t) { return left + (t - t0) / (t1 - t0) * (right - left); };
  auto py = [&](double v) { return bottom - (v - y0) / (y1 - y0) * (bottom - top); };

  // Grid and ticks.
  for (double v = y0; v <= y1 + yStep * 1e-6; v += yStep) {
    d.line(left, py(v), right, py(v), plainPen(0.3, kGrid));
    const std::string s = tickText(v, yStep);
    d.text(left - 3.0 - textWidth(s, Font::Sans, 6.5), py(v) + 2.3, s, Font::Sans, 6.5);
  }
  for (double t = std::ceil(t0 / tStep - 1e-9) * tStep; t <= t1 + tStep * 1e-6; t += tStep) {
    d.line(px(t), top, px(t), bottom, plainPen(0.3, kGrid));
    const std::string s = tickText(t, tStep);
    d.text(px(t) - textWidth(s, Font::Sans, 6.5) / 2.0, bottom + 9.0, s, Font::Sans, 6.5);
  }
  d.strokeRect(left, top, right - left, bottom - top, plainPen(0.6));
  if (y0 < 0.0 && y1 > 0.0) d.line(left, py(0.0), right, py(0.0), plainPen(0.6));
  d.text(right - textWidth("t, мс", Font::Sans, 7.0), bottom + 19.0, "t, мс", Font::Sans, 7.0);
  const std::string yLabel = plot.quantity + ", " + plot.unit;
  d.text(x + 9.0, (top + bottom) / 2.0 + textWidth(yLabel, Font::Sans, 7.0) / 2.0, yLabel, Font::Sans, 7.0,
         kBlackInk, true);
  // The scale in words, for a print whose size is not known.
  const std::string scale = "Цена деления: по оси t — " + tickText(tStep, tStep) + " мс, по оси " + plot.quantity +
                            " — " + tickText(yStep, yStep) + " " + plot.unit +
                            (y0 < 0.0 && y1 > 0.0 ? "; сплошная линия — нуль" : "; ось " + plot.quantity +
                                                                                   " от " + tickText(y0, yStep) +
                                                                                   " " + plot.unit);
  d.text(left, bottom + 19.0, scale, Font::Sans, 7.0);

  d.beginClip(left, top, right - left, bottom - top);
  for (const PlotLevel& level : plot.levels) {
    if (!std::isfinite(level.value)) continue;
    d.line(left, py(level.value), right, py(level.value), levelPen(level.kind));
  }
  // At most two points per horizontal step of a quarter point: the lowest
  // and the highest, so that no peak is lost and the file stays small.
  const int buckets = static_cast<int>((right - left) * 4.0);
  std::vector<PagePoint> curve;
  std::size_t i = 0;
  for (int b = 0; b < buckets && i < plot.t.size(); ++b) {
    const double bucketEnd = t0 + (t1 - t0) * (b + 1) / buckets;
    std::size_t lo = i, hi = i;
    const std::size_t bucketStart = i;
    while (i < plot.t.size() && (plot.t[i] * 1000.0 <= bucketEnd || b == buckets - 1)) {
      if (plot.y[i] < plot.y[lo]) lo = i;
      if (plot.y[i] > plot.y[hi]) hi = i;
      ++i;
    }
    if (i == bucketStart) continue;
    for (std::size_t k : {std::min(lo, hi), std::max(lo, hi)}) {
      if (!std::isfinite(plot.y[k])) continue;
      curve.push_back({px(plot.t[k] * 1000.0), py(plot.y[k])});
    }
  }
  d.polyline(curve, curvePen());
  d.endClip();

  if (!plot.settled) {
    // Over the curve's top-left corner, on paper of its own.
    const double width = textWidth(kNotSettled, Font::SansBold, 8.0);
    d.fillRect(left + 4.0, top + 4.0, width + 8.0, 13.0, kWhitePaper);
    d.strokeRect(left + 4.0, top + 4.0, width + 8.0, 13.0, plainPen(0.8, kTarget));
    d.text(left + 8.0, top + 14.0, kNotSettled, Font::SansBold, 8.0);
  }
}

}  // namespace tpd
