#include "document/pdf_sink.h"

#include <cmath>

#include "diagrams/drawings.h"
#include "diagrams/label_text.h"
#include "document/font_metrics.h"
#include "document/pdf_drawing.h"

namespace tpd {

PdfSink::PdfSink(PdfDrawing& page, double x, double y, double width)
    : page_(page), layout_(VectorBox{x, y, width, width * 0.75}) {
  page_.save();
  page_.numbers({x, y, width, width * 0.75});
  page_.out() += "re W n\n";
  Pen pen;
  pen.width = layout_.pen();
  pen.squareCap = true;  // both end pixels covered, as in the raster
  page_.setPen(pen);
  page_.setFill(kBlackInk);
}

PdfSink::~PdfSink() {
  stroke();
  page_.restore();
}

void PdfSink::clear() {
  stroke();
  const VectorBox& b = layout_.box();
  page_.setFill(kWhitePaper);
  page_.numbers({b.x, b.y, b.width, b.height});
  page_.out() += "re f\n";
}

void PdfSink::stroke() {
  if (!pending_) return;
  pending_ = false;
  page_.out() += "S\n";
}

// From pixel centre to pixel centre, cut to the drawing. A segment of no
// length is one pixel, a square of the pen (a square cap alone draws
// nothing there).
void PdfSink::segment(double x0, double y0, double x1, double y1) {
  if (!clipToDrawing(x0, y0, x1, y1)) return;
  if (x0 == x1 && y0 == y1) {
    stroke();
    const double p = layout_.pen();
    page_.setFill(kBlackInk);
    page_.numbers({layout_.x(x0) - p / 2.0, layout_.y(y0) - p / 2.0, p, p});
    page_.out() += "re f\n";
    return;
  }
  page_.numbers({layout_.x(x0), layout_.y(y0)});
  page_.out() += "m ";
  page_.numbers({layout_.x(x1), layout_.y(y1)});
  page_.out() += "l\n";
  pending_ = true;
}

void PdfSink::line(CanvasPoint a, CanvasPoint b) {
  segment(static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x), static_cast<double>(b.y));
}

void PdfSink::chain(const CanvasArc& a) {
  if (a.chain.size() == 1) {
    const double x = static_cast<double>(a.chain[0].x), y = static_cast<double>(a.chain[0].y);
    segment(x, y, x, y);
  }
  for (std::size_t k = 1; k < a.chain.size(); ++k)
    segment(static_cast<double>(a.chain[k - 1].x), static_cast<double>(a.chain[k - 1].y),
            static_cast<double>(a.chain[k].x), static_cast<double>(a.chain[k].y));
}

// The ellipse on the page (y down: the drawing's angle t is the page's -t,
// counter-clockwise runs to smaller angles) as cubic Béziers of at most a
// quarter turn each, built in page units so that the stroke keeps one
// width all round.
void PdfSink::ellipsePath(const CanvasArc& a) {
  const double cx = layout_.x(static_cast<double>(a.centre.x)), cy = layout_.y(static_cast<double>(a.centre.y));
  const double rx = static_cast<double>(a.r) * layout_.sx(), ry = static_cast<double>(a.rv) * layout_.sy();
  const double start = -static_cast<double>(a.start), sweep = static_cast<double>(a.sweep);
  const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (M_PI / 2.0) - 1e-9)));
  const double step = -sweep / pieces, k = 4.0 / 3.0 * std::tan(step / 4.0);
  auto at = [&](double t, double along) {
    // The point at angle t, moved `along` tangent lengths forward.
    page_.numbers({cx + rx * (std::cos(t) - along * std::sin(t)), cy + ry * (std::sin(t) + along * std::cos(t))});
  };
  at(start, 0.0);
  page_.out() += "m\n";
  for (int i = 0; i < pieces; ++i) {
    const double t0 = start + i * step, t1 = t0 + step;
    at(t0, k);
    at(t1, -k);
    at(t1, 0.0);
    page_.out() += "c\n";
  }
}

void PdfSink::arc(const CanvasArc& a) {
  if (!drawnAsCurve(a)) {
    chain(a);  // only a stretch of it can lie on the drawing
    return;
  }
  ellipsePath(a);
  pending_ = true;
}

// A filled dot as large as the ring with its stroke.
void PdfSink::junction(const CanvasArc& ring) {
  if (!drawnAsCurve(ring)) {
    arc(ring);
    return;
  }
  stroke();
  ellipsePath(ring);
  page_.setFill(kBlackInk);
  page_.out() += "B\n";
}

void PdfSink::cell(int row, int column, char32_t ch) {
  if (row < 1 || row > 25 || column < 1 || column > 80) return;
  stroke();
  const double x = layout_.cellLeft(column), y = layout_.cellTop(row);
  page_.setFill(kWhitePaper);
  page_.numbers({x, y, layout_.cellWidth(), layout_.cellHeight()});
  page_.out() += "re f\n";
  if (ch == U' ') return;
  // Centred in the cell, on the baseline that centres the capitals; the
  // text behind the glyph is what a search is to find.
  const double size = layout_.fontSize(), advance = advanceEm(Font::Mono, ch) * size;
  const char32_t meant = labelTextChar(ch);
  page_.flush();  // the glyph a text object of its own, after the cell's paper
  page_.setFill(kBlackInk);
  page_.glyphs(x + (layout_.cellWidth() - advance) / 2.0, layout_.baseline(row), std::u32string_view(&ch, 1),
               std::u32string_view(&meant, 1), Font::Mono, size, false);
}

bool drawPdfSchematic(PdfDrawing& page, int circuit, double x, double y, double width) {
  if (circuit < 0 || circuit >= kCircuitCount) return false;
  PdfSink sink(page, x, y, width);
  return drawCircuit(circuit, sink);
}

}  // namespace tpd
