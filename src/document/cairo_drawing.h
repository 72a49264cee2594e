// The document's drawing into a cairo context (the PDF's pages, the plots'
// PNG), in the context's user space.
#pragma once

#include <cairo.h>

#include <vector>

#include "document/drawing.h"
#include "document/held_lines.h"

namespace tpd {

class CairoDrawing : public Drawing {
 public:
  explicit CairoDrawing(cairo_t* cr);

  void text(double x, double y, std::string_view utf8, Font font, double size, Rgb colour,
            bool upward) override;
  void polyline(const std::vector<PagePoint>& points, const Pen& pen) override;
  void strokeRect(double x, double y, double w, double h, const Pen& pen) override;
  void fillRect(double x, double y, double w, double h, Rgb colour) override;
  void schematic(int circuit, double x, double y, double width) override;
  void beginClip(double x, double y, double w, double h) override;
  void endClip() override;

  // Strokes what is still held: before the page or the image is done.
  void flush();

 private:
  cairo_t* cr_;
  HeldLines held_;  // stroked as one path when something may touch them
};

}  // namespace tpd
