/*
 * Draws text, lines, rectangles and schematics into a cairo context, gathering lines of one pen in
 * held_ to stroke them as a single path. Whatever paints over them or changes the clip flushes
 * first, which keeps the order of painting. The caller ends with flush(), or the last lines stay
 * undrawn.
 */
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
  // The right edge is passed as a function, so the text is measured only if touchText asks for it.
  // Upward text flushes without that test.
  if (upward || held_.touchText(x, y, size, [&] { return x + textWidth(utf8, font, size); })) flush();
  // cairo_show_text needs a terminating zero, which a string_view does not promise.
  const std::string s(utf8);
  cairo_save(cr_);
  setFont(cr_, font, size);
  cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
  cairo_move_to(cr_, x, y);
  // Turned after the move: the current point stays at x, y, and only the direction of the text
  // changes.
  if (upward) cairo_rotate(cr_, -M_PI / 2.0);
  cairo_show_text(cr_, s.c_str());
  cairo_restore(cr_);
}

void CairoDrawing::flush() {
  if (held_.empty()) return;
  const Pen& pen = held_.pen();
  cairo_set_source_rgb(cr_, pen.colour.r, pen.colour.g, pen.colour.b);
  cairo_set_line_width(cr_, pen.width);
  // A count of 0 turns dashing off, which would otherwise persist from an earlier pen.
  cairo_set_dash(cr_, pen.dash.empty() ? nullptr : pen.dash.data(), static_cast<int>(pen.dash.size()), 0.0);
  cairo_set_line_cap(cr_, pen.squareCap ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, pen.roundJoin ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  held_.forEach([&](const PagePoint* p, std::size_t n, bool closed) {
    cairo_move_to(cr_, p[0].x, p[0].y);
    for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr_, p[i].x, p[i].y);
    if (closed) cairo_close_path(cr_);
  });
  cairo_stroke(cr_);
  held_.clear();
}

void CairoDrawing::polyline(const std::vector<PagePoint>& points, const Pen& pen) {
  if (points.size() < 2) return;
  if (!held_.takes(pen)) flush();
  held_.polyline(points, pen);
}

void CairoDrawing::strokeRect(double x, double y, double w, double h, const Pen& pen) {
  if (!held_.takes(pen)) flush();
  held_.rect(x, y, w, h, pen);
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
  // Lines held so far belong outside the clip, so they are stroked before it applies.
  flush();
  cairo_save(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_clip(cr_);
}

void CairoDrawing::endClip() {
  // Stroked while the clip still holds; the restore then undoes the save of beginClip, so the two
  // must pair.
  flush();
  cairo_restore(cr_);
}

}  // namespace tpd
