// CanvasSink: where the canvas's primitives land. The canvas reads the path
// language, checks the arguments and keeps the pen and the text position; a
// sink turns what is left into pixels of a raster or into vector elements.
#pragma once

#include <cstdint>

namespace tpd {

// A point of the 640x200 drawing in whole pixels; coordinates saturate far
// outside the raster (see kCanvasLimit).
struct CanvasPoint {
  std::int64_t x, y;
  bool operator==(const CanvasPoint&) const = default;
};

// No coordinate or radius a sink is given lies beyond this.
constexpr std::int64_t kCanvasLimit = std::int64_t{1} << 28;
constexpr float kCanvasLimitF = 268435456.0f;

class CanvasSink {
 public:
  virtual ~CanvasSink() = default;

  // An empty picture.
  virtual void clear() = 0;
  // A straight line, both end points lit.
  virtual void line(CanvasPoint from, CanvasPoint to) = 0;
  // The elliptical arc around centre with horizontal radius r and vertical
  // radius rv: the point at angle t is (x + r cos t, y - rv sin t). It runs
  // from start over sweep radians (0 <= sweep <= 2 pi), its last point taken
  // at exactly `end`. r and rv are finite and within kCanvasLimitF.
  virtual void arc(CanvasPoint centre, float r, float rv, float start, float sweep, float end) = 0;
  // The 8x8 label cell (row, column counted from 1) replaced whole by the
  // character ch; a cell outside the 25x80 grid is ignored.
  virtual void cell(int row, int column, char32_t ch) = 0;
};

}  // namespace tpd
