// CanvasSink: where the canvas's primitives land. The canvas reads the path
// language, checks the arguments and keeps the pen and the text position; a
// sink turns what is left into pixels of a raster or into vector elements.
#pragma once

#include <cstdint>
#include <vector>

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

// An elliptical arc as the canvas hands it on: the ellipse around centre
// with horizontal radius r and vertical radius rv (the point at angle t is
// (x + r cos t, y - rv sin t)), run from start over sweep radians (0 <= sweep
// <= 2 pi) to exactly `end`; r and rv are finite and within kCanvasLimitF.
// `chain` holds its points in whole pixels, first at start and last at end,
// close enough that joined by straight lines they are the raster's arc; a
// sink that draws true curves may use the ellipse instead where it can.
struct CanvasArc {
  CanvasPoint centre;
  float r, rv, start, sweep, end;
  std::vector<CanvasPoint> chain;
};

class CanvasSink {
 public:
  virtual ~CanvasSink() = default;

  // An empty picture.
  virtual void clear() = 0;
  // A straight line, both end points lit.
  virtual void line(CanvasPoint from, CanvasPoint to) = 0;
  // An arc or a full ellipse (see CanvasArc).
  virtual void arc(const CanvasArc& arc) = 0;
  // A junction of wires, marked by a small full circle: in the raster the
  // same ring as any circle, in vector graphics a filled dot.
  virtual void junction(const CanvasArc& ring) { arc(ring); }
  // The 8x8 label cell (row, column counted from 1) replaced whole by the
  // character ch; a cell outside the 25x80 grid is ignored.
  virtual void cell(int row, int column, char32_t ch) = 0;
};

}  // namespace tpd
