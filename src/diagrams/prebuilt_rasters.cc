/*
 * Unpacks a stored picture, pixel runs first and then labels, into a cleared raster.
 */
#include "diagrams/prebuilt_rasters.h"

namespace tpd {

bool loadPrebuiltRaster(int circuit, Raster& raster) {
  raster.clear();
  if (circuit < 0 || circuit >= kPrebuiltRasterCount) return false;
  const PrebuiltRaster& p = kPrebuiltRasters[circuit];
  int at = 0;
  const std::uint8_t* from = p.bytes;
  for (int i = 0; i < p.runCount; ++i) {
    // Skipped bytes keep the zeros of clear(): from 0, skip 5 and length 2 fill bytes 5 and 6.
    at += p.runs[i].skip;
    raster.setPixelBytes(at, from, p.runs[i].length);
    at += p.runs[i].length;
    from += p.runs[i].length;
  }
  for (int i = 0; i < p.labelCount; ++i) raster.setLabel(p.labels[i].cell, p.labels[i].ch);
  return true;
}

}  // namespace tpd
