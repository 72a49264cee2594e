/*
 * Checks the picture sizes at exact, rounded and too small limits, and that scaling keeps a thin
 * line when shrinking and doubles pixels when enlarging.
 */
#include "diagrams/bitmap.h"

#include <gtest/gtest.h>

#include "diagrams/raster.h"

namespace tpd {
namespace {

TEST(PictureSizeTest, FourToThree) {
  EXPECT_EQ(pictureHeightFor(640), 480);
  EXPECT_EQ(pictureHeightFor(400), 300);
  EXPECT_EQ(pictureHeightFor(10), 8);
  const struct {
    int maxWidth, maxHeight, width;
  } cases[] = {{800, 480, 640}, {1000, 300, 400}, {300, 1000, 300}, {641, 481, 641}, {0, 0, 4}, {-5, 90, 4}};
  for (auto c : cases) {
    EXPECT_EQ(pictureWidthFor(c.maxWidth, c.maxHeight), c.width) << c.maxWidth << "x" << c.maxHeight;
    // The minimum width of 4 comes back even when its height does not fit, so the height is
    // checked only above it.
    if (c.width > 4) {
      EXPECT_LE(pictureHeightFor(c.width), c.maxHeight);
    }
  }
}

// Shrinking keeps a one-pixel line; enlarging repeats pixels.
TEST(ScaleRasterTest, LinesSurviveShrinkingAndPixelsRepeatWhenEnlarged) {
  Raster r;
  for (int x = 0; x < Raster::kWidth; ++x) r.plot(x, 101);
  const Bitmap small = scaleRaster(r, 64, 20);
  int lit = 0;
  for (int y = 0; y < 20; ++y) lit += small.at(10, y);
  EXPECT_EQ(lit, 1);
  EXPECT_TRUE(small.at(10, 10));
  // At twice the size, source row 101 becomes rows 202 and 203.
  const Bitmap big = scaleRaster(r, 1280, 400);
  EXPECT_TRUE(big.at(0, 202));
  EXPECT_TRUE(big.at(1279, 203));
  EXPECT_FALSE(big.at(0, 201));
  EXPECT_FALSE(big.at(0, 204));
}

}  // namespace
}  // namespace tpd
