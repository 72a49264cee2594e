// VectorLayout: where the 640x200 drawing lies in a box of vector graphics,
// shared by every vector sink. The pixels keep their true proportions (2.4
// times as tall as wide, so the drawing is 4:3); a margin round it keeps
// labels and lines off the box's edge (a frame drawn along the box stays
// clear of them); every line has one width whatever its direction, and the
// label characters are spaced one cell apart.
#pragma once

#include "diagrams/canvas_sink.h"

namespace tpd {

struct VectorBox {
  double x, y, width, height;
};

class VectorLayout {
 public:
  // The drawing with its margin, 680 x 510 units of which the drawing takes
  // 640 x 480, is fitted into the box and centred in it.
  explicit VectorLayout(VectorBox box);

  // The place of a point of the drawing given in pixels: pixel (x, y) is
  // the square around (x, y), so its centre is where a line through it runs.
  double x(double px) const { return left_ + (px + 0.5) * sx_; }
  double y(double py) const { return top_ + (py + 0.5) * sy_; }
  double sx() const { return sx_; }  // one pixel across
  double sy() const { return sy_; }  // one pixel down
  double pen() const { return pen_; }

  // Label cells (row, column counted from 1) and the size of their type.
  double cellLeft(int column) const { return left_ + 8.0 * (column - 1) * sx_; }
  double cellTop(int row) const { return top_ + 8.0 * (row - 1) * sy_; }
  double cellWidth() const { return 8.0 * sx_; }
  double cellHeight() const { return 8.0 * sy_; }
  double fontSize() const { return fontSize_; }
  // The baseline of a cell's character: its capitals centred in the cell.
  double baseline(int row) const;

  const VectorBox& box() const { return box_; }

 private:
  VectorBox box_;
  double left_, top_, sx_, sy_, pen_, fontSize_;
};

// Cuts the segment (in pixels, as the canvas gives it) to the drawing's
// pixels; false when nothing of it is left. The path language allows points
// far outside, which no vector format should be handed.
bool clipToDrawing(double& x0, double& y0, double& x1, double& y1);

// Whether a vector sink draws the arc as a true curve: it has not shrunk to
// a single point (radius or sweep zero) and its whole ellipse lies on the
// drawing. Otherwise the sink draws the arc's chain, cut to the drawing.
bool drawnAsCurve(const CanvasArc& arc);

}  // namespace tpd
