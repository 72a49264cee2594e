// CairoSink: the canvas primitives as vector elements of a cairo surface
// (the PDF document). The drawing lies in its box as VectorLayout places
// it: the paths are built in the page's units, the pixels' 2.4:1 applied to
// the points, and stroked there, so every line has one width whatever its
// direction; junctions are filled dots; a label cell is cleared to the
// paper colour and its character set in DejaVu Sans Mono, its text (what a
// search or a copy finds) in the words of label_text.h.
#pragma once

#include <cairo.h>

#include "diagrams/canvas_sink.h"
#include "diagrams/vector_layout.h"

namespace tpd {

struct Colour {
  double r, g, b;
};

class CairoSink : public CanvasSink {
 public:
  // The drawing goes into the box (x, y) - (x + width, y + width * 3 / 4) of
  // cr's user space, with its margin, and is clipped to it.
  CairoSink(cairo_t* cr, double x, double y, double width, Colour ink, Colour paper);
  ~CairoSink() override;
  CairoSink(const CairoSink&) = delete;
  CairoSink& operator=(const CairoSink&) = delete;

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

  cairo_t* cr_;
  VectorLayout layout_;
  Colour ink_, paper_;
  cairo_scaled_font_t* font_ = nullptr;
  bool pending_ = false;  // a path of strokes not yet stroked
};

}  // namespace tpd
