#include "diagrams/raster_sink.h"

#include <algorithm>
#include <cmath>

#include "diagrams/font8x8.h"

namespace tpd {

namespace {

using Point = CanvasPoint;

// floor(a / b) for b > 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

const std::uint8_t* glyphOrSubstitute(char32_t ch) {
  static constexpr std::uint8_t kBox[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
  if (const std::uint8_t* g = glyph8x8(ch)) return g;
  if (const std::uint8_t* g = glyph8x8(U'\uFFFD')) return g;
  return kBox;
}

// The pixel, when it lies inside the raster (far coordinates exceed an int).
void plotInside(Raster& raster, Point p) {
  if (p.x >= 0 && p.x < Raster::kWidth && p.y >= 0 && p.y < Raster::kHeight)
    raster.plot(static_cast<int>(p.x), static_cast<int>(p.y));
}

}  // namespace

void RasterSink::clear() { raster_.clear(); }

// Steps along the longer axis and rounds the other coordinate to the nearest
// pixel, only over the stretch inside the raster: the pixels lit are those of
// the whole line, however far outside its ends lie.
void RasterSink::line(Point a, Point b) {
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  // Neighbouring points (the chains of arcs are made of them): the line is
  // its two ends, as the general walk below would find.
  if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
    plotInside(raster_, a);
    plotInside(raster_, b);
    return;
  }
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  if (xMajor ? dx < 0 : dy < 0) std::swap(a, b);
  const std::int64_t major0 = xMajor ? a.x : a.y, major1 = xMajor ? b.x : b.y;
  const std::int64_t minor0 = xMajor ? a.y : a.x;
  const std::int64_t span = major1 - major0, rise = xMajor ? b.y - a.y : b.x - a.x;
  const std::int64_t last = (xMajor ? Raster::kWidth : Raster::kHeight) - 1;
  const std::int64_t first = std::max<std::int64_t>(major0, 0), stop = std::min(major1, last);
  if (first > stop) return;
  // minor = minor0 + floor(n / d), n = 2 (m - major0) rise + span, d = 2 span.
  // n grows by 2 rise a step and |2 rise| <= d, so the quotient q moves by at
  // most one and the remainder r is carried instead of dividing per pixel.
  const std::int64_t d = 2 * span;
  std::int64_t q = 0, r = 0;
  if (span != 0) {
    const std::int64_t n = 2 * (first - major0) * rise + span;
    q = floorDiv(n, d);
    r = n - q * d;
  }
  for (std::int64_t m = first; m <= stop; ++m) {
    const std::int64_t minor = minor0 + q;
    if (xMajor) {
      if (minor >= 0 && minor < Raster::kHeight) raster_.plot(static_cast<int>(m), static_cast<int>(minor));
    } else {
      if (minor >= 0 && minor < Raster::kWidth) raster_.plot(static_cast<int>(minor), static_cast<int>(m));
    }
    if (span != 0) {
      r += 2 * rise;
      if (r >= d) {
        r -= d;
        ++q;
      } else if (r < 0) {
        r += d;
        --q;
      }
    }
  }
}

void RasterSink::arc(const CanvasArc& arc) {
  for (std::size_t k = 1; k < arc.chain.size(); ++k) line(arc.chain[k - 1], arc.chain[k]);
}

void RasterSink::cell(int row, int column, char32_t ch) {
  raster_.putCell(row, column, glyphOrSubstitute(ch), ch);
}

}  // namespace tpd
