/*
 * Resizes a raster by mapping each output pixel back to a block of source pixels, and works out
 * 4:3 picture sizes in integer arithmetic.
 */
#include "diagrams/bitmap.h"

#include <algorithm>

#include "diagrams/raster.h"

namespace tpd {
namespace {

// Source range [first, last] of output index i along one axis.
void sourceRange(int i, int out, int in, int& first, int& last) {
  if (out >= in) {
    first = last = static_cast<int>(static_cast<long long>(i) * in / out);
  } else {
    first = static_cast<int>(static_cast<long long>(i) * in / out);
    // The end is rounded up, so neighbouring ranges skip no source pixel but may share one: 4
    // pixels into 3 give 0-1, 1-2 and 2-3.
    last = static_cast<int>((static_cast<long long>(i + 1) * in + out - 1) / out) - 1;
  }
}

}  // namespace

Bitmap scaleRaster(const Raster& raster, int width, int height) {
  Bitmap b{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  std::vector<int> x0(width), x1(width);
  for (int x = 0; x < width; ++x) sourceRange(x, width, Raster::kWidth, x0[x], x1[x]);
  for (int y = 0; y < height; ++y) {
    int y0, y1;
    sourceRange(y, height, Raster::kHeight, y0, y1);
    for (int x = 0; x < width; ++x) {
      bool on = false;
      for (int sy = y0; sy <= y1 && !on; ++sy)
        for (int sx = x0[x]; sx <= x1[x] && !on; ++sx) on = raster.lit(sx, sy);
      b.pixels[static_cast<std::size_t>(y) * width + x] = on;
    }
  }
  return b;
}

// Adding 2 before dividing rounds to nearest, halves up: width 10 gives 32 / 4 = 8.
int pictureHeightFor(int width) { return (width * 3 + 2) / 4; }

int pictureWidthFor(int maxWidth, int maxHeight) {
  const long long byHeight = static_cast<long long>(std::max(maxHeight, 0)) * 4 / 3;
  int width = static_cast<int>(std::min<long long>(std::max(maxWidth, 0), byHeight));
  while (width > 4 && pictureHeightFor(width) > maxHeight) --width;
  // The minimum wins over both limits, so a 0 x 0 area still gets width 4.
  return std::max(width, 4);
}

}  // namespace tpd
