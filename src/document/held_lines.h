// Lines of one pen held back and stroked as one path when something comes
// that they may touch: one operator for a table's rules instead of one a
// rule. Text that none of them touches goes before them (nothing on the
// sheet changes, only the order of things that do not meet). Shared by the
// drawings that write a page description (cairo's PDF, our own), so that
// both put the same things in the same order.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "document/drawing.h"

namespace tpd {

class HeldLines {
 public:
  // Whether a line of `pen` can join those held (none held, or theirs).
  bool takes(const Pen& pen) const;
  // Holds the line (the caller strokes what is held first when the pen
  // differs).
  void polyline(const std::vector<PagePoint>& points, const Pen& pen);
  void rect(double x, double y, double w, double h, const Pen& pen);
  // Whether a held line reaches into the box of text set at (x, y): from x
  // to right() (measured only when needed), the DejaVu faces' ascent, the
  // accented capitals, and descent, with a margin for the edge pixels' ink.
  bool touchText(double x, double y, double size, const std::function<double()>& right) const;

  bool empty() const { return ends_.empty(); }
  const Pen& pen() const { return pen_; }
  // Each held line's points, and whether it is closed.
  void forEach(const std::function<void(const PagePoint* points, std::size_t count, bool closed)>& f) const;
  void clear();

 private:
  struct Box {
    double left, top, right, bottom;
  };
  void hold(const Pen& pen, const std::vector<PagePoint>& points, bool closed, double reach);

  Pen pen_;
  std::vector<PagePoint> points_;
  std::vector<std::size_t> ends_;  // where each line's points end
  std::vector<bool> closed_;
  std::vector<Box> boxes_;  // each line's reach
};

}  // namespace tpd
