#include "diagrams/prebuilt_rasters.h"

#include <gtest/gtest.h>

#include "diagrams/drawings.h"

namespace tpd {
namespace {

// The table is the drawings' own picture: a drawing changed without the
// table written anew shows here.
TEST(PrebuiltRasters, AreThePicturesTheDrawingsDraw) {
  ASSERT_EQ(kPrebuiltRasterCount, kCircuitCount);
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    Raster drawn, loaded;
    ASSERT_TRUE(drawCircuit(circuit, drawn));
    const std::uint8_t lit = 0xFF;
    loaded.setPixelBytes(0, &lit, 1);  // a raster that held a picture before
    ASSERT_TRUE(loadPrebuiltRaster(circuit, loaded));
    EXPECT_TRUE(loaded == drawn) << "circuit " << circuit
                                 << ": run `cmake --build build --target prebuilt_rasters_regenerate`";
  }
}

TEST(PrebuiltRasters, NoPictureForANumberOutsideTheCircuits) {
  for (int circuit : {-1, kCircuitCount, 1000}) {
    Raster loaded;
    const std::uint8_t lit = 0x0F;
    loaded.setPixelBytes(5, &lit, 1);
    EXPECT_FALSE(loadPrebuiltRaster(circuit, loaded));
    EXPECT_TRUE(loaded == Raster()) << circuit;
  }
}

}  // namespace
}  // namespace tpd
