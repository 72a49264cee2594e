// The nine schematics drawn ahead into their rasters. Drawing one is most of
// a variant's work in the dialogue, and the picture depends on nothing but
// the circuit, so the dialogue loads it instead. The tables are written by
// tpd_raster_gen from the drawings (`cmake --build build --target
// prebuilt_rasters_regenerate`); a test fails when they no longer match.
#pragma once

#include <cstdint>

#include "diagrams/raster.h"

namespace tpd {

// Zero bytes skipped, then `length` bytes taken from the circuit's byte list.
struct PrebuiltRun {
  std::uint16_t skip;
  std::uint16_t length;
};

struct PrebuiltLabel {
  std::uint16_t cell;  // (row - 1) * Raster::kColumns + (column - 1)
  char32_t ch;
};

struct PrebuiltRaster {
  const PrebuiltRun* runs;
  int runCount;
  const std::uint8_t* bytes;
  const PrebuiltLabel* labels;
  int labelCount;
};

extern const PrebuiltRaster kPrebuiltRasters[];
extern const int kPrebuiltRasterCount;

// The picture of circuit 0..8, as drawCircuit draws it; false (and the raster
// left empty) for any other number.
bool loadPrebuiltRaster(int circuit, Raster& raster);

}  // namespace tpd
