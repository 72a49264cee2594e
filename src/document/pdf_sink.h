// The schematics as PDF vector graphics on a document page: the canvas's
// primitives as path operators in the box VectorLayout gives (one line
// width whatever the direction, arcs as Bézier curves built on the page,
// junctions as filled dots), the label cells as glyphs of DejaVu Sans Mono
// whose text is the words of label_text.h.
#pragma once

#include "diagrams/canvas_sink.h"
#include "diagrams/vector_layout.h"

namespace tpd {

class PdfDrawing;

class PdfSink : public CanvasSink {
 public:
  // Into the box (x, y) - (x + width, y + width * 3 / 4), clipped to it.
  PdfSink(PdfDrawing& page, double x, double y, double width);
  ~PdfSink() override;
  PdfSink(const PdfSink&) = delete;
  PdfSink& operator=(const PdfSink&) = delete;

  void clear() override;
  void line(CanvasPoint from, CanvasPoint to) override;
  void arc(const CanvasArc& arc) override;
  void junction(const CanvasArc& ring) override;
  void cell(int row, int column, char32_t ch) override;

 private:
  void segment(double x0, double y0, double x1, double y1);
  void chain(const CanvasArc& arc);
  void ellipsePath(const CanvasArc& arc);
  void stroke();

  PdfDrawing& page_;
  VectorLayout layout_;
  bool pending_ = false;  // a path not yet stroked
};

// Circuit 0..8 black on white into the box; false (nothing drawn) for any
// other number.
bool drawPdfSchematic(PdfDrawing& page, int circuit, double x, double y, double width);

}  // namespace tpd
