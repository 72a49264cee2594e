/*
 * Checks the raster's edges and its label cells: pixels and cells outside are ignored, and a label
 * replaces what was drawn in its cell but nothing around it. Comparison with a fresh raster covers
 * pixels and recorded characters together, so a stray write anywhere shows up.
 */
#include "diagrams/raster.h"

#include <gtest/gtest.h>

namespace tpd {
namespace {

TEST(RasterTest, PixelsOutsideReadUnlitAndWritesThereAreIgnored) {
  Raster r;
  for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 200}, {100000, -100000}}) {
    r.plot(x, y);
    EXPECT_FALSE(r.lit(x, y));
  }
  EXPECT_EQ(r, Raster());
  r.plot(639, 199);
  r.plot(0, 0);
  EXPECT_TRUE(r.lit(639, 199));
  EXPECT_TRUE(r.lit(0, 0));
  EXPECT_FALSE(r.lit(638, 199));
  EXPECT_FALSE(r.lit(1, 0));
}

TEST(RasterTest, PutCellReplacesTheWholeCellAndRemembersTheCharacter) {
  Raster r;
  // Lines through the cell at row 2, column 3 (x 16..23, y 8..15) and its neighbours.
  for (int x = 8; x < 32; ++x) r.plot(x, 9);
  for (int y = 0; y < 24; ++y) r.plot(20, y);
  // Only two opposite corners are lit, (16, 8) and (23, 15), so a mirrored or shifted glyph fails.
  const std::uint8_t glyph[8] = {0x80, 0, 0, 0, 0, 0, 0, 0x01};
  r.putCell(2, 3, glyph, U'ж');

  EXPECT_EQ(r.labelAt(2, 3), U'ж');
  EXPECT_EQ(r.labelAt(2, 2), 0u);
  EXPECT_TRUE(r.lit(16, 8));
  EXPECT_TRUE(r.lit(23, 15));
  EXPECT_FALSE(r.lit(20, 9));   // both lines erased inside the cell
  EXPECT_FALSE(r.lit(17, 9));
  EXPECT_EQ(r.cellBits(2, 3, 1), 0);
  EXPECT_TRUE(r.lit(15, 9));    // and kept outside it
  EXPECT_TRUE(r.lit(24, 9));
  EXPECT_TRUE(r.lit(20, 7));
  EXPECT_TRUE(r.lit(20, 16));
  EXPECT_EQ(r.cellBits(2, 2, 1), 0xFF);

  r.clear();
  EXPECT_EQ(r, Raster());
}

TEST(RasterTest, CellsOutsideTheGridAreIgnored) {
  Raster r;
  const std::uint8_t glyph[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Each pair but the last is just one step past an edge of the 25 by 80 grid.
  for (auto [row, col] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, 200}}) {
    r.putCell(row, col, glyph, U'X');
    EXPECT_EQ(r.labelAt(row, col), 0u);
  }
  EXPECT_EQ(r, Raster());
  // The last valid cell covers x 632 to 639 and y 192 to 199.
  r.putCell(25, 80, glyph, U'X');
  EXPECT_TRUE(r.lit(639, 199));
  EXPECT_TRUE(r.lit(632, 192));
  EXPECT_FALSE(r.lit(631, 192));
}

}  // namespace
}  // namespace tpd
