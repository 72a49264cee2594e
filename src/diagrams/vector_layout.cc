#include "diagrams/vector_layout.h"

#include <algorithm>
#include <cmath>

namespace tpd {

namespace {

// The drawing and its margin in units; one unit is a pixel across.
constexpr double kWithMarginWidth = 680.0, kWithMarginHeight = 510.0;
constexpr double kMarginX = 20.0, kMarginY = 15.0;
constexpr double kPixelTall = 2.4;
// One line width for all: about 0.4 mm when the drawing is 17 cm wide.
constexpr double kPen = 1.5;
// DejaVu Sans Mono advances 0.602 em: 13.3 units is one 8-unit cell.
constexpr double kFontSize = 13.3;
constexpr double kCapHeight = 0.73;  // of the type size

// The drawing's pixels in the canvas's coordinates, pixel centres at whole
// numbers.
constexpr double kLeft = -0.5, kRight = 639.5, kTop = -0.5, kBottom = 199.5;

}  // namespace

VectorLayout::VectorLayout(VectorBox box) : box_(box) {
  const double unit = std::max(0.0, std::min(box.width / kWithMarginWidth, box.height / kWithMarginHeight));
  left_ = box.x + (box.width - kWithMarginWidth * unit) / 2.0 + kMarginX * unit;
  top_ = box.y + (box.height - kWithMarginHeight * unit) / 2.0 + kMarginY * unit;
  sx_ = unit;
  sy_ = kPixelTall * unit;
  pen_ = kPen * unit;
  fontSize_ = kFontSize * unit;
}

double VectorLayout::baseline(int row) const {
  return cellTop(row) + (cellHeight() + kCapHeight * fontSize_) / 2.0;
}

// Liang-Barsky.
bool clipToDrawing(double& x0, double& y0, double& x1, double& y1) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - kLeft, kRight - x0, y0 - kTop, kBottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

bool drawnAsCurve(const CanvasArc& arc) {
  if (std::fabs(arc.r) < 1e-3f || std::fabs(arc.rv) < 1e-3f || arc.sweep == 0.0f) return false;
  const double cx = static_cast<double>(arc.centre.x), cy = static_cast<double>(arc.centre.y);
  const double r = std::fabs(static_cast<double>(arc.r)), rv = std::fabs(static_cast<double>(arc.rv));
  return cx - r >= kLeft && cx + r <= kRight && cy - rv >= kTop && cy + rv <= kBottom;
}

}  // namespace tpd
