#include "document/cairo_sink.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogue/console.h"
#include "document/fonts.h"

namespace tpd {

namespace {

constexpr double kWidth = 640.0, kHeight = 200.0, kCell = 8.0;

// Elements are cut to this margin round the drawing before cairo sees them:
// its fixed-point coordinates would overflow on the far-away points the
// path language allows.
constexpr double kMargin = 8.0;

// A radius or centre beyond this is drawn as the raster's chain of short
// lines instead of one arc, for the same reason.
constexpr double kArcLimit = 100000.0;

// Liang-Barsky: cuts the segment to the drawing and its margin; false when
// nothing of it is left.
bool clipSegment(double& x0, double& y0, double& x1, double& y1) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + kMargin, kWidth + kMargin - x0, y0 + kMargin, kHeight + kMargin - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

}  // namespace

CairoSink::CairoSink(cairo_t* cr, double x, double y, double width, Colour ink, Colour paper)
    : cr_(cr), ink_(ink), paper_(paper) {
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  // The drawing's pixels are 2.4 times as tall as wide: 640x200 onto 4:3.
  cairo_scale(cr_, width / kWidth, width * 0.75 / kHeight);
  cairo_rectangle(cr_, 0, 0, kWidth, kHeight);
  cairo_clip(cr_);
  cairo_set_line_width(cr_, 1.0);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);  // both end pixels covered, as in the raster
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  cairo_set_font_face(cr_, fontFace(Font::MonoBold));
  // A capital 7 pixels tall and about 7 wide with an advance of one 8-pixel
  // cell, as in the console font.
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, 13.3, 9.6);
  cairo_set_font_matrix(cr_, &m);
  font_ = cairo_scaled_font_reference(cairo_get_scaled_font(cr_));
}

CairoSink::~CairoSink() {
  cairo_scaled_font_destroy(font_);
  cairo_restore(cr_);
}

void CairoSink::clear() {
  cairo_set_source_rgb(cr_, paper_.r, paper_.g, paper_.b);
  cairo_paint(cr_);
}

void CairoSink::stroke() {
  cairo_set_source_rgb(cr_, ink_.r, ink_.g, ink_.b);
  cairo_stroke(cr_);
}

// From pixel centre to pixel centre. A segment of no length is one pixel
// (a square cap alone draws nothing there).
void CairoSink::strokeSegment(double x0, double y0, double x1, double y1) {
  x0 += 0.5, y0 += 0.5, x1 += 0.5, y1 += 0.5;
  if (x0 == x1 && y0 == y1) {
    if (x0 < -kMargin || x0 > kWidth + kMargin || y0 < -kMargin || y0 > kHeight + kMargin) return;
    cairo_set_source_rgb(cr_, ink_.r, ink_.g, ink_.b);
    cairo_rectangle(cr_, x0 - 0.5, y0 - 0.5, 1.0, 1.0);
    cairo_fill(cr_);
    return;
  }
  if (!clipSegment(x0, y0, x1, y1)) return;
  cairo_move_to(cr_, x0, y0);
  cairo_line_to(cr_, x1, y1);
  stroke();
}

void CairoSink::line(CanvasPoint a, CanvasPoint b) {
  strokeSegment(static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
                static_cast<double>(b.y));
}

void CairoSink::arc(CanvasPoint c, float r, float rv, float start, float sweep, float end) {
  const double cx = static_cast<double>(c.x), cy = static_cast<double>(c.y);
  auto at = [&](float t) {
    return std::pair<double, double>{cx + static_cast<double>(std::round(r * std::cos(t))),
                                     cy - static_cast<double>(std::round(rv * std::sin(t)))};
  };
  if (std::fabs(r) < 1e-3f || std::fabs(rv) < 1e-3f || sweep == 0.0f) {
    const auto [x, y] = at(start);
    strokeSegment(x, y, x, y);
    return;
  }
  if (static_cast<double>(std::fabs(r)) > kArcLimit || std::fabs(cx) > kArcLimit || std::fabs(cy) > kArcLimit) {
    // Only a stretch of it can reach the drawing: the raster's chain.
    const float steps = std::clamp(std::ceil(sweep * std::fabs(r) * 2.0f), 1.0f, 32768.0f);
    const int n = static_cast<int>(steps);
    auto previous = at(start);
    for (int k = 1; k <= n; ++k) {
      const auto p = at(k == n ? end : start + sweep * static_cast<float>(k) / steps);
      strokeSegment(previous.first, previous.second, p.first, p.second);
      previous = p;
    }
    return;
  }
  // The unit circle turned into the ellipse; on screen (y down) the angle t
  // of the drawing is cairo's -t, so counter-clockwise runs to smaller angles.
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, cx + 0.5, cy + 0.5);
  cairo_scale(cr_, static_cast<double>(r), static_cast<double>(rv));
  cairo_arc_negative(cr_, 0.0, 0.0, 1.0, -static_cast<double>(start),
                     -static_cast<double>(start) - static_cast<double>(sweep));
  cairo_restore(cr_);  // the pen is the drawing's, not the unit circle's
  stroke();
}

void CairoSink::cell(int row, int column, char32_t ch) {
  if (row < 1 || row > 25 || column < 1 || column > 80) return;
  const double x = kCell * (column - 1), y = kCell * (row - 1);
  cairo_set_source_rgb(cr_, paper_.r, paper_.g, paper_.b);
  cairo_rectangle(cr_, x, y, kCell, kCell);
  cairo_fill(cr_);
  if (ch == U' ') return;

  const std::string utf8 = toUtf8(std::u32string(1, ch));
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font_, 0.0, 0.0, utf8.data(), static_cast<int>(utf8.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(font_, glyphs, count, &extents);
  // Centred in the cell, a little to the left as the console font is; the
  // baseline under the seventh pixel row.
  const double dx = x - 0.5 + (kCell - extents.x_advance) / 2.0, baseline = y + 7.0;
  for (int i = 0; i < count; ++i) {
    glyphs[i].x += dx;
    glyphs[i].y += baseline;
  }
  cairo_set_source_rgb(cr_, ink_.r, ink_.g, ink_.b);
  cairo_show_glyphs(cr_, glyphs, count);
  cairo_glyph_free(glyphs);
}

}  // namespace tpd
