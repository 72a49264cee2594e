#include "document/cairo_sink.h"

#include <cmath>
#include <string>

#include "diagrams/label_text.h"
#include "dialogue/utf8.h"
#include "document/fonts.h"

namespace tpd {

CairoSink::CairoSink(cairo_t* cr, double x, double y, double width, Colour ink, Colour paper)
    : cr_(cr), layout_(VectorBox{x, y, width, width * 0.75}), ink_(ink), paper_(paper) {
  cairo_save(cr_);
  cairo_rectangle(cr_, x, y, width, width * 0.75);
  cairo_clip(cr_);
  cairo_set_line_width(cr_, layout_.pen());
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);  // both end pixels covered, as in the raster
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  // From its file, so that no font configuration is read.
  cairo_set_font_face(cr_, fontFace(Font::Mono));
  cairo_set_font_size(cr_, layout_.fontSize());
  font_ = cairo_scaled_font_reference(cairo_get_scaled_font(cr_));
}

CairoSink::~CairoSink() {
  stroke();
  cairo_scaled_font_destroy(font_);
  cairo_restore(cr_);
}

void CairoSink::clear() {
  stroke();
  cairo_set_source_rgb(cr_, paper_.r, paper_.g, paper_.b);
  cairo_paint(cr_);
}

void CairoSink::stroke() {
  if (!pending_) return;
  pending_ = false;
  cairo_set_source_rgb(cr_, ink_.r, ink_.g, ink_.b);
  cairo_stroke(cr_);
}

// From pixel centre to pixel centre, cut to the drawing (cairo's fixed-point
// coordinates would overflow on the far-away points the path language
// allows). A segment of no length is one pixel, a square of the pen (a
// square cap alone draws nothing there).
void CairoSink::segment(double x0, double y0, double x1, double y1) {
  if (!clipToDrawing(x0, y0, x1, y1)) return;
  if (x0 == x1 && y0 == y1) {
    stroke();
    const double p = layout_.pen();
    cairo_set_source_rgb(cr_, ink_.r, ink_.g, ink_.b);
    cairo_rectangle(cr_, layout_.x(x0) - p / 2.0, layout_.y(y0) - p / 2.0, p, p);
    cairo_fill(cr_);
    return;
  }
  cairo_move_to(cr_, layout_.x(x0), layout_.y(y0));
  cairo_line_to(cr_, layout_.x(x1), layout_.y(y1));
  pending_ = true;
}

void CairoSink::line(CanvasPoint a, CanvasPoint b) {
  segment(static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
          static_cast<double>(b.y));
}

void CairoSink::chain(const CanvasArc& a) {
  if (a.chain.size() == 1) {
    const double x = static_cast<double>(a.chain[0].x), y = static_cast<double>(a.chain[0].y);
    segment(x, y, x, y);
  }
  for (std::size_t k = 1; k < a.chain.size(); ++k) {
    segment(static_cast<double>(a.chain[k - 1].x), static_cast<double>(a.chain[k - 1].y),
            static_cast<double>(a.chain[k].x), static_cast<double>(a.chain[k].y));
  }
}

// The unit circle turned into the ellipse on the page; on the page (y down)
// the angle t of the drawing is cairo's -t, so counter-clockwise runs to
// smaller angles. The scale is undone before the stroke, which so keeps the
// pen's one width all round instead of thin sides and thick tops.
void CairoSink::ellipsePath(const CanvasArc& a) {
  cairo_new_sub_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, layout_.x(static_cast<double>(a.centre.x)), layout_.y(static_cast<double>(a.centre.y)));
  cairo_scale(cr_, static_cast<double>(a.r) * layout_.sx(), static_cast<double>(a.rv) * layout_.sy());
  cairo_arc_negative(cr_, 0.0, 0.0, 1.0, -static_cast<double>(a.start),
                     -static_cast<double>(a.start) - static_cast<double>(a.sweep));
  cairo_restore(cr_);
}

void CairoSink::arc(const CanvasArc& a) {
  if (!drawnAsCurve(a)) {
    chain(a);  // only a stretch of it can lie on the drawing
    return;
  }
  ellipsePath(a);
  pending_ = true;
}

// A filled dot as large as the ring with its stroke.
void CairoSink::junction(const CanvasArc& ring) {
  if (!drawnAsCurve(ring)) {
    arc(ring);
    return;
  }
  stroke();
  ellipsePath(ring);
  cairo_set_source_rgb(cr_, ink_.r, ink_.g, ink_.b);
  cairo_fill_preserve(cr_);
  cairo_stroke(cr_);
}

void CairoSink::cell(int row, int column, char32_t ch) {
  if (row < 1 || row > 25 || column < 1 || column > 80) return;
  stroke();
  const double x = layout_.cellLeft(column), y = layout_.cellTop(row);
  cairo_set_source_rgb(cr_, paper_.r, paper_.g, paper_.b);
  cairo_rectangle(cr_, x, y, layout_.cellWidth(), layout_.cellHeight());
  cairo_fill(cr_);
  if (ch == U' ') return;

  const std::string drawn = toUtf8(std::u32string(1, ch));
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font_, 0.0, 0.0, drawn.data(), static_cast<int>(drawn.size()), &glyphs,
                                       &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(font_, glyphs, count, &extents);
  // Centred in the cell, on the baseline that centres the capitals.
  const double dx = x + (layout_.cellWidth() - extents.x_advance) / 2.0, baseline = layout_.baseline(row);
  for (int i = 0; i < count; ++i) {
    glyphs[i].x += dx;
    glyphs[i].y += baseline;
  }
  // The glyphs are the drawing's; the text behind them is what a search
  // is to find (a Latin look-alike given as the Cyrillic letter).
  const std::string text = toUtf8(std::u32string(1, labelTextChar(ch)));
  cairo_text_cluster_t cluster{static_cast<int>(text.size()), count};
  cairo_set_source_rgb(cr_, ink_.r, ink_.g, ink_.b);
  cairo_show_text_glyphs(cr_, text.data(), static_cast<int>(text.size()), glyphs, count, &cluster, 1,
                         static_cast<cairo_text_cluster_flags_t>(0));
  cairo_glyph_free(glyphs);
}

}  // namespace tpd
