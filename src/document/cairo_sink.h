// CairoSink: the canvas primitives as vector elements of a cairo surface.
// The 640x200 drawing is mapped onto a box of 4:3 proportions; lines, arcs
// and circles are stroked with a pen one drawing pixel wide and tall, so
// that they cover what the raster's pixels cover; a label cell is cleared
// to the paper colour and its character set in DejaVu Sans Mono.
#pragma once

#include <cairo.h>

#include "diagrams/canvas_sink.h"

namespace tpd {

struct Colour {
  double r, g, b;
};

class CairoSink : public CanvasSink {
 public:
  // The drawing goes into the box (x, y) - (x + width, y + width * 3 / 4) of
  // cr's user space and is clipped to it.
  CairoSink(cairo_t* cr, double x, double y, double width, Colour ink, Colour paper);
  ~CairoSink() override;
  CairoSink(const CairoSink&) = delete;
  CairoSink& operator=(const CairoSink&) = delete;

  void clear() override;
  void line(CanvasPoint from, CanvasPoint to) override;
  void arc(const CanvasArc& arc) override;
  void cell(int row, int column, char32_t ch) override;

 private:
  void strokeSegment(double x0, double y0, double x1, double y1);
  void stroke();

  cairo_t* cr_;
  Colour ink_, paper_;
  cairo_scaled_font_t* font_ = nullptr;
};

}  // namespace tpd
