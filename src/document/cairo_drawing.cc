#include "document/cairo_drawing.h"

#include <cmath>
#include <string>

#include "document/font_metrics.h"
#include "document/fonts.h"
#include "document/schematic_vector.h"

namespace tpd {

CairoDrawing::CairoDrawing(cairo_t* cr) : cr_(cr) {
  // Advances as the face gives them, unhinted, on every surface, so that
  // text measures what the advance table says.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

void CairoDrawing::text(double x, double y, std::string_view utf8, Font font, double size, Rgb colour,
                        bool upward) {
  if (upward) flush();
  else flushUnder(x, y - 0.93 * size - 0.5, y + 0.24 * size + 0.5, [&] { return x + textWidth(utf8, font, size); });
  const std::string s(utf8);
  cairo_save(cr_);
  setFont(cr_, font, size);
  cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
  cairo_move_to(cr_, x, y);
  if (upward) cairo_rotate(cr_, -M_PI / 2.0);
  cairo_show_text(cr_, s.c_str());
  cairo_restore(cr_);
}

void CairoDrawing::flush() {
  if (heldEnds_.empty()) return;
  const Pen& pen = heldPen_;
  cairo_set_source_rgb(cr_, pen.colour.r, pen.colour.g, pen.colour.b);
  cairo_set_line_width(cr_, pen.width);
  cairo_set_dash(cr_, pen.dash.empty() ? nullptr : pen.dash.data(), static_cast<int>(pen.dash.size()), 0.0);
  cairo_set_line_cap(cr_, pen.squareCap ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, pen.roundJoin ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  std::size_t begin = 0;
  for (std::size_t k = 0; k < heldEnds_.size(); ++k) {
    cairo_move_to(cr_, heldPoints_[begin].x, heldPoints_[begin].y);
    for (std::size_t i = begin + 1; i < heldEnds_[k]; ++i) cairo_line_to(cr_, heldPoints_[i].x, heldPoints_[i].y);
    if (heldClosed_[k]) cairo_close_path(cr_);
    begin = heldEnds_[k];
  }
  cairo_stroke(cr_);
  heldPoints_.clear();
  heldEnds_.clear();
  heldClosed_.clear();
  heldBoxes_.clear();
}

void CairoDrawing::flushUnder(double left, double top, double bottom, const std::function<double()>& right) {
  double end = -HUGE_VAL;  // measured only for a line in the text's band
  for (const Box& b : heldBoxes_) {
    if (b.top > bottom || top > b.bottom || b.right < left - 0.5) continue;
    if (end == -HUGE_VAL) end = right() + 0.5;
    if (b.left <= end) {
      flush();
      return;
    }
  }
}

void CairoDrawing::hold(const Pen& pen, const std::vector<PagePoint>& points, bool closed, double reach) {
  const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  if (!(pen.width == heldPen_.width && same(pen.colour, heldPen_.colour) && pen.dash == heldPen_.dash &&
        pen.squareCap == heldPen_.squareCap && pen.roundJoin == heldPen_.roundJoin)) {
    flush();
    heldPen_ = pen;
  }
  Box box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const PagePoint& p : points) {
    box = {std::fmin(box.left, p.x), std::fmin(box.top, p.y), std::fmax(box.right, p.x), std::fmax(box.bottom, p.y)};
    heldPoints_.push_back(p);
  }
  heldEnds_.push_back(heldPoints_.size());
  heldClosed_.push_back(closed);
  heldBoxes_.push_back({box.left - reach, box.top - reach, box.right + reach, box.bottom + reach});
}

void CairoDrawing::polyline(const std::vector<PagePoint>& points, const Pen& pen) {
  if (points.size() < 2) return;
  // The stroke and a square cap reach half the width; a miter join (cairo's
  // limit 10) five widths past a sharp corner; and a margin for the ink of
  // the edge pixels.
  hold(pen, points, false, (points.size() > 2 ? 5.0 : 0.5) * pen.width + 0.5);
}

void CairoDrawing::strokeRect(double x, double y, double w, double h, const Pen& pen) {
  hold(pen, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true, 0.5 * pen.width + 0.5);
}

void CairoDrawing::fillRect(double x, double y, double w, double h, Rgb colour) {
  flush();
  cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_fill(cr_);
}

void CairoDrawing::schematic(int circuit, double x, double y, double width) {
  flush();
  drawSchematic(cr_, circuit, x, y, width, Colour{0, 0, 0}, Colour{1, 1, 1});
}

void CairoDrawing::beginClip(double x, double y, double w, double h) {
  flush();
  cairo_save(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_clip(cr_);
}

void CairoDrawing::endClip() {
  flush();
  cairo_restore(cr_);
}

}  // namespace tpd
