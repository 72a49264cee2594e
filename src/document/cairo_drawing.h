// The document's drawing into a cairo context (the PDF's pages, the plots'
// PNG), in the context's user space.
#pragma once

#include <cairo.h>

#include "document/drawing.h"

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
  // Starts a path of `pen` unless the one held is of the same pen.
  void strokeWith(const Pen& pen);

  cairo_t* cr_;
  // Lines of one pen in a row are one path, stroked when something else
  // comes: a PDF operator and a pass of cairo for all of them, not each.
  bool held_ = false;
  Pen heldPen_;
};

}  // namespace tpd
