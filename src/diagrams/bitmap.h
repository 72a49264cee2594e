// A schematic raster scaled to the size a picture is shown at, and the sizes
// that keep its true 4:3 proportions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tpd {

class Raster;

// A picture of lit (1) and unlit (0) pixels, row by row.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  bool at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] != 0; }
};

// The raster at width x height. Enlarging repeats each pixel; shrinking
// lights a pixel when any raster pixel under it is lit, so one-pixel lines
// never drop out.
Bitmap scaleRaster(const Raster& raster, int width, int height);

// The raster shown at its true 4:3 proportions: `width` across and
// width * 3 / 4 (rounded) down. pictureWidthFor gives the largest width whose
// picture fits into maxWidth x maxHeight (at least 4).
int pictureHeightFor(int width);
int pictureWidthFor(int maxWidth, int maxHeight);

}  // namespace tpd
