// The document's drawing into a cairo context (the PDF's pages, the plots'
// PNG), in the context's user space.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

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
  struct Box {
    double left, top, right, bottom;
  };

  // Holds a line of `pen` after those held, stroking them first if theirs
  // is another pen.
  void hold(const Pen& pen, const std::vector<PagePoint>& points, bool closed, double reach);
  // Strokes what is held if any of it reaches into the text's box: from
  // `left` to right() (measured only when needed), from `top` to `bottom`
  // (the DejaVu faces' ascent, the accented capitals, and descent, with a
  // margin for the ink of the edge pixels).
  void flushUnder(double left, double top, double bottom, const std::function<double()>& right);

  cairo_t* cr_;
  // Lines of one pen are held and stroked as one path when something else
  // comes that they may touch: a PDF operator and a pass of cairo for all
  // of them, not one each. Text that none of them touches goes before them
  // (nothing on the sheet changes, only the order of things that do not
  // meet): a table's rules become one path after its rows of text.
  Pen heldPen_;
  std::vector<PagePoint> heldPoints_;
  std::vector<std::size_t> heldEnds_;  // where each line's points end
  std::vector<bool> heldClosed_;
  std::vector<Box> heldBoxes_;  // each line's reach
};

}  // namespace tpd
