#include "document/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/cairo_output.h"
#include "document/fonts.h"

namespace tpd {

namespace {

struct Rgb {
  double r, g, b;
};
constexpr Rgb kCurve{0.0, 0.0, 0.6}, kTarget{0.8, 0.0, 0.0}, kMean{0.0, 0.5, 0.0}, kGrid{0.78, 0.78, 0.78},
    kInk{0, 0, 0};

void source(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void textAt(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

std::string tickText(double v, double step) {
  char buf[32];
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 6), std::fabs(v) < step * 1e-6 ? 0.0 : v);
  return buf;
}

// The pen of a level: a target dashed, a mean dash-dotted.
void levelPen(cairo_t* cr, PlotLevel::Kind kind) {
  static const double dashed[] = {4.0, 2.5}, dashDotted[] = {5.0, 2.0, 1.0, 2.0};
  if (kind == PlotLevel::Kind::Target) {
    source(cr, kTarget);
    cairo_set_dash(cr, dashed, 2, 0.0);
  } else {
    source(cr, kMean);
    cairo_set_dash(cr, dashDotted, 4, 0.0);
  }
  cairo_set_line_width(cr, 0.8);
}

void curvePen(cairo_t* cr) {
  source(cr, kCurve);
  cairo_set_dash(cr, nullptr, 0, 0.0);
  cairo_set_line_width(cr, 0.7);
}

// The legend along the top of the box: a stretch of each line's pen and
// its name, one after the other.
void legend(cairo_t* cr, const Plot& plot, double x, double baseline) {
  setFont(cr, Font::Sans, 7.0);
  auto item = [&](const std::string& label, auto pen) {
    pen();
    cairo_move_to(cr, x, baseline - 2.5);
    cairo_line_to(cr, x + 18.0, baseline - 2.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    source(cr, kInk);
    textAt(cr, x + 22.0, baseline, label);
    x += 22.0 + textWidth(cr, label) + 14.0;
  };
  item(plot.quantity + "(t) — " + plot.curveLabel, [&] { curvePen(cr); });
  for (const PlotLevel& level : plot.levels) item(level.label, [&] { levelPen(cr, level.kind); });
}

}  // namespace

double niceStep(double span, int count) {
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw * (1.0 - 1e-12)) return m * power;
  return 10.0 * power;
}

void drawPlot(cairo_t* cr, const Plot& plot, double x, double y, double w, double h) {
  cairo_save(cr);
  const double left = x + 46.0, right = x + w - 6.0, top = y + 16.0, bottom = y + h - 32.0;
  legend(cr, plot, left, y + 8.0);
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
    cairo_restore(cr);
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
  setFont(cr, Font::Sans, 6.5);
  cairo_set_line_width(cr, 0.3);
  for (double v = y0; v <= y1 + yStep * 1e-6; v += yStep) {
    source(cr, kGrid);
    cairo_move_to(cr, left, py(v));
    cairo_line_to(cr, right, py(v));
    cairo_stroke(cr);
    source(cr, kInk);
    const std::string s = tickText(v, yStep);
    textAt(cr, left - 3.0 - textWidth(cr, s), py(v) + 2.3, s);
  }
  for (double t = std::ceil(t0 / tStep - 1e-9) * tStep; t <= t1 + tStep * 1e-6; t += tStep) {
    source(cr, kGrid);
    cairo_move_to(cr, px(t), top);
    cairo_line_to(cr, px(t), bottom);
    cairo_stroke(cr);
    source(cr, kInk);
    const std::string s = tickText(t, tStep);
    textAt(cr, px(t) - textWidth(cr, s) / 2.0, bottom + 9.0, s);
  }
  source(cr, kInk);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_stroke(cr);
  if (y0 < 0.0 && y1 > 0.0) {
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, left, py(0.0));
    cairo_line_to(cr, right, py(0.0));
    cairo_stroke(cr);
  }
  setFont(cr, Font::Sans, 7.0);
  textAt(cr, right - textWidth(cr, "t, мс"), bottom + 19.0, "t, мс");
  const std::string yLabel = plot.quantity + ", " + plot.unit;
  cairo_save(cr);
  cairo_move_to(cr, x + 9.0, (top + bottom) / 2.0 + textWidth(cr, yLabel) / 2.0);
  cairo_rotate(cr, -M_PI / 2.0);
  cairo_show_text(cr, yLabel.c_str());
  cairo_restore(cr);
  // The scale in words, for a print whose size is not known.
  const std::string scale = "Цена деления: по оси t — " + tickText(tStep, tStep) + " мс, по оси " + plot.quantity +
                            " — " + tickText(yStep, yStep) + " " + plot.unit +
                            (y0 < 0.0 && y1 > 0.0 ? "; сплошная линия — нуль" : "; ось " + plot.quantity +
                                                                                   " от " + tickText(y0, yStep) +
                                                                                   " " + plot.unit);
  textAt(cr, left, bottom + 19.0, scale);

  cairo_save(cr);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_clip(cr);
  for (const PlotLevel& level : plot.levels) {
    if (!std::isfinite(level.value)) continue;
    levelPen(cr, level.kind);
    cairo_move_to(cr, left, py(level.value));
    cairo_line_to(cr, right, py(level.value));
    cairo_stroke(cr);
  }
  // At most two points per horizontal step of a quarter point: the lowest
  // and the highest, so that no peak is lost and the file stays small.
  curvePen(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const int buckets = static_cast<int>((right - left) * 4.0);
  std::size_t i = 0;
  bool started = false;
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
      const double X = px(plot.t[k] * 1000.0), Y = py(plot.y[k]);
      if (started) cairo_line_to(cr, X, Y);
      else cairo_move_to(cr, X, Y);
      started = true;
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);

  if (!plot.settled) {
    // Over the curve's top-left corner, on paper of its own.
    setFont(cr, Font::SansBold, 8.0);
    const double width = textWidth(cr, kNotSettled);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, left + 4.0, top + 4.0, width + 8.0, 13.0);
    cairo_fill_preserve(cr);
    source(cr, kTarget);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    textAt(cr, left + 8.0, top + 14.0, kNotSettled);
  }
  cairo_restore(cr);
}

std::string plotsPng(const std::string& heading, const std::vector<Plot>& plots, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Drawn in points at 1.5 pixels a point, as a page would be.
  const double scale = 1.5, w = width / scale, h = height / scale;
  cairo_scale(cr, scale, scale);
  setFont(cr, Font::SansBold, 9.0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  textAt(cr, 10.0, 16.0, heading);
  const double top = 26.0;
  const double each = plots.empty() ? 0.0 : (h - top - 6.0) / static_cast<double>(plots.size());
  for (std::size_t k = 0; k < plots.size(); ++k)
    drawPlot(cr, plots[k], 8.0, top + each * static_cast<double>(k), w - 14.0, each - 6.0);
  std::string png;
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
                  cairo_surface_write_to_png_stream(surface, appendToString, &png) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok ? png : std::string();
}

}  // namespace tpd
