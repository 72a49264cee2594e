// For the tests of the vector sinks (SVG and cairo): a drawn picture as ink
// levels, compared with the raster and measured. Header-only, used by tests
// alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/raster.h"

namespace tpd::vector_check {

// Ink of each pixel, 0 (paper) .. 1 (full ink); outside the picture 0.
struct Ink {
  int width = 0, height = 0;
  std::vector<double> v;
  double at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0 : v[static_cast<std::size_t>(y * width + x)];
  }
};

// Where pixel (px, py) of the drawing lies when the drawing with its margin
// is `width` pixels wide (680 units: a margin of 20 across and 15 down).
inline double pageX(double px, int width) { return width / 680.0 * (20.0 + px + 0.5); }
inline double pageY(double py, int width) { return width / 680.0 * (15.0 + 2.4 * (py + 0.5)); }

// The ink summed along a short line across a wire: its width in pixels,
// anti-aliasing included. `across` runs down when the wire is horizontal.
inline double wireWidth(const Ink& p, double x, double y, bool horizontalWire, int half = 8) {
  double sum = 0.0;
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  for (int d = -half; d <= half; ++d) sum += horizontalWire ? p.at(cx, cy + d) : p.at(cx + d, cy);
  return sum;
}

// No ink within `distance` pixels of the picture's edge.
inline int inkNearEdge(const Ink& p, int distance, double threshold = 0.05) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const bool nearEdge = x < distance || y < distance || x >= p.width - distance || y >= p.height - distance;
      if (nearEdge && p.at(x, y) > threshold) ++n;
    }
  return n;
}

// The drawing of a picture 680x510 (its 640x480 inside the margin) against
// the raster shown at 640x480 (each raster row repeated).
//
// The tolerance. A vector line lies on the exact path, a raster line on the
// nearest pixel: they part by up to half a raster pixel, 0.5 across and 1.2
// down at 640x480. Anti-aliasing spreads a line edge into one more pixel, at
// low ink. So a vector pixel of half ink or more must have a lit raster
// pixel within 1 across and 2 down, and a lit raster pixel a vector pixel of
// a quarter ink or more within the same distance. Labels are another font:
// inside a non-blank label cell only the presence of ink is compared.
inline void expectAgreesWithRaster(const Ink& pic, const Raster& raster) {
  constexpr int kW = 640, kH = 480, kOx = 20, kOy = 15, kDx = 1, kDy = 2;
  constexpr double kLit = 0.5, kInk = 0.25;
  ASSERT_EQ(pic.width, 680);
  ASSERT_EQ(pic.height, 510);
  auto rasterLit = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < kW && y < kH && raster.lit(x, y * Raster::kHeight / kH);
  };
  auto inLabelCell = [&](int x, int y) {
    const char32_t ch = raster.labelAt(y * Raster::kHeight / kH / Raster::kCellSize + 1, x / Raster::kCellSize + 1);
    return ch != 0 && ch != U' ';
  };
  auto near = [&](int x, int y, auto&& lit) {
    for (int j = -kDy; j <= kDy; ++j)
      for (int i = -kDx; i <= kDx; ++i)
        if (lit(x + i, y + j)) return true;
    return false;
  };
  int extra = 0, missing = 0;
  std::string firstExtra, firstMissing;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (inLabelCell(x, y)) continue;
      if (pic.at(x + kOx, y + kOy) >= kLit && !near(x, y, rasterLit)) {
        if (extra++ == 0) firstExtra = std::to_string(x) + "," + std::to_string(y);
      }
      if (rasterLit(x, y) && !near(x, y, [&](int a, int b) { return pic.at(a + kOx, b + kOy) >= kInk; })) {
        if (missing++ == 0) firstMissing = std::to_string(x) + "," + std::to_string(y);
      }
    }
  EXPECT_EQ(extra, 0) << "ink where the raster has none, first at " << firstExtra;
  EXPECT_EQ(missing, 0) << "raster pixels without ink, first at " << firstMissing;

  for (int row = 1; row <= Raster::kRows; ++row)
    for (int column = 1; column <= Raster::kColumns; ++column) {
      const char32_t ch = raster.labelAt(row, column);
      if (ch == 0 || ch == U' ') continue;
      bool rasterInk = false, vectorInk = false;
      for (int line = 0; line < Raster::kCellSize; ++line) rasterInk |= raster.cellBits(row, column, line) != 0;
      const int x0 = (column - 1) * 8, y0 = (row - 1) * kH / Raster::kRows;
      for (int y = y0; y < y0 + kH / Raster::kRows; ++y)
        for (int x = x0; x < x0 + 8; ++x) vectorInk |= pic.at(x + kOx, y + kOy) >= kLit;
      EXPECT_EQ(vectorInk, rasterInk) << "label cell " << row << "," << column;
    }
}

// Every line one width at 1360 pixels: wires of both directions in C = 5, a
// ring at its top and at its side (the motor of C = 0); a junction of C = 3
// filled, its terminal a ring. `drawn(circuit, width)` is the sink's picture.
inline void expectOneLineWidthAndDots(const std::function<Ink(int, int)>& drawn) {
  constexpr int kW = 1360;
  const double pen = 1.5 * kW / 680.0;
  const Ink five = drawn(5, kW), zero = drawn(0, kW), three = drawn(3, kW);
  EXPECT_NEAR(wireWidth(five, pageX(250, kW), pageY(90, kW), true), pen, 0.25 * pen);
  EXPECT_NEAR(wireWidth(five, pageX(110, kW), pageY(100, kW), false), pen, 0.25 * pen);
  EXPECT_NEAR(wireWidth(zero, pageX(347, kW), pageY(84 - 20 * 107.0 / 256.0, kW), true), pen, 0.25 * pen);
  EXPECT_NEAR(wireWidth(zero, pageX(327, kW), pageY(84, kW), false), pen, 0.25 * pen);
  // 3 pixels right of the centre: inside the terminal's hole, beside its lead.
  EXPECT_GT(three.at(static_cast<int>(pageX(200, kW) + 3.0), static_cast<int>(pageY(90, kW))), 0.9);
  EXPECT_LT(three.at(static_cast<int>(pageX(200, kW) + 3.0), static_cast<int>(pageY(42, kW))), 0.1);
}

// Far-away points and huge radii, as the path language allows and the canvas
// passes on, with a few shapes inside the drawing among them; the sink under
// test must stay well and draw what lies inside (see kHostileInk).
inline void drawHostileShapes(DiagramCanvas& canvas) {
  canvas.drawPath("bm-99999999999,100 m99999999999,100");  // crosses the drawing at y = 100
  canvas.drawPath("bm5,190 r99999999999999999999999999 l9999999999999999999999999");
  canvas.drawCircle(320.0f, 10.0f + 1e6f * 107.0f / 256.0f, 1e6f);
  canvas.drawCircle(1e30f, 1e30f, 5.0f);
  canvas.drawArc(0.0f, 0.0f, 3e38f, -3e38f, 3e38f);
  canvas.drawArc(100.0f, 100.0f, 0.0f, 0.0f, 1.0f);
  canvas.drawCircle(100.0f, 150.0f, -10.0f);
  canvas.drawJunction(50.0f, 150.0f, 3.0f);
}

// Where the shapes of drawHostileShapes leave ink (drawing pixels) and how much.
struct InkProbe {
  double x, y, least;
  const char* what;
};
inline constexpr InkProbe kHostileInk[] = {{320, 100, 0.5, "the long line through the drawing"},
                                           {600, 190, 0.5, "the line to the far right"},
                                           {320, 10, 0.5, "the huge ring"},
                                           {90, 150, 0.5, "the ring of negative radius"},
                                           {50, 150, 0.9, "the junction dot"}};

inline void expectHostileInk(const Ink& pic) {
  for (const InkProbe& p : kHostileInk)
    EXPECT_GT(pic.at(static_cast<int>(pageX(p.x, pic.width)), static_cast<int>(pageY(p.y, pic.width))), p.least)
        << p.what;
}

}  // namespace tpd::vector_check
