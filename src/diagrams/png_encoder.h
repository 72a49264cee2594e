// PNG bytes of a schematic, written without an image library so that every
// edition of the program makes the same file: 1-bit grey, lit pixels white
// on black, compressed with fixed-code deflate.
#pragma once

#include <string>

namespace tpd {

class Raster;
struct Bitmap;

std::string encodePng(const Bitmap& bitmap);

// raw: the 640x200 raster as it is; otherwise 640x480, each raster row
// repeated so that a pixel is 2.4 times as tall as wide (the true 4:3).
// scale (1-8): that picture enlarged, each of its pixels a scale x scale
// block; empty for any other scale.
std::string encodePng(const Raster& raster, bool raw, int scale = 1);

}  // namespace tpd
