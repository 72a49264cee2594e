/*
 * Gathers lines of one pen as points stored end to end, with an end index, a closed flag and a
 * reach box for each line. A caller checks the pen before adding, checks text against the boxes,
 * and walks the lines to stroke them before clearing. The per-line arrays grow together, so one
 * index serves them all.
 */
#include "document/held_lines.h"

#include <cmath>

namespace tpd {

bool HeldLines::takes(const Pen& pen) const {
  const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  return empty() || (pen.width == pen_.width && same(pen.colour, pen_.colour) && pen.dash == pen_.dash &&
                     pen.squareCap == pen_.squareCap && pen.roundJoin == pen_.roundJoin);
}

void HeldLines::hold(const Pen& pen, const std::vector<PagePoint>& points, bool closed, double reach) {
  // Only the first line sets the pen; later ones are taken to match it.
  if (empty()) pen_ = pen;
  Box box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const PagePoint& p : points) {
    box = {std::fmin(box.left, p.x), std::fmin(box.top, p.y), std::fmax(box.right, p.x), std::fmax(box.bottom, p.y)};
    points_.push_back(p);
  }
  ends_.push_back(points_.size());
  closed_.push_back(closed);
  boxes_.push_back({box.left - reach, box.top - reach, box.right + reach, box.bottom + reach});
}

void HeldLines::polyline(const std::vector<PagePoint>& points, const Pen& pen) {
  if (points.size() < 2) return;
  // The stroke and a square cap reach half the width; a miter join (limit
  // 10) five widths past a sharp corner; and a margin for the ink of the
  // edge pixels.
  hold(pen, points, false, (points.size() > 2 ? 5.0 : 0.5) * pen.width + 0.5);
}

void HeldLines::rect(double x, double y, double w, double h, const Pen& pen) {
  hold(pen, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true, 0.5 * pen.width + 0.5);
}

bool HeldLines::touchText(double x, double y, double size, const std::function<double()>& right) const {
  // For size 10 at y = 100 the band runs from 90.2 to 102.9.
  const double top = y - 0.93 * size - 0.5, bottom = y + 0.24 * size + 0.5;
  double end = -HUGE_VAL;  // measured only for a line in the text's band
  for (const Box& b : boxes_) {
    // Skips lines wholly below, above or left of the text, none of which need its width.
    if (b.top > bottom || top > b.bottom || b.right < x - 0.5) continue;
    if (end == -HUGE_VAL) end = right() + 0.5;
    if (b.left <= end) return true;
  }
  return false;
}

void HeldLines::forEach(const std::function<void(const PagePoint*, std::size_t, bool)>& f) const {
  // Ends of 2 and 6 give points 0 to 1, then 2 to 5.
  std::size_t begin = 0;
  for (std::size_t k = 0; k < ends_.size(); ++k) {
    f(points_.data() + begin, ends_[k] - begin, closed_[k]);
    begin = ends_[k];
  }
}

// The pen stays as it was, since the next line held replaces it.
void HeldLines::clear() {
  points_.clear();
  ends_.clear();
  closed_.clear();
  boxes_.clear();
}

}  // namespace tpd
