#include "diagrams/raster_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/raster.h"
#include "dialogue/console.h"

namespace tpd {
namespace {

TEST(TextRenderingTest, LabelCellsShowTheirLettersLineCellsTheirDots) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawPath("bm0,40 r15");   // top pixel row of cells (6, 1) and (6, 2)
  canvas.drawPath("bm90,48 d7");   // down the left half of cell (7, 12)
  canvas.drawPath("bm0,20 r100");  // through row 3 ...
  canvas.putLabel(3, 2, "Ж ");     // ... erased by a letter and a blank
  canvas.drawPath("bm200,100 r0");  // one pixel in cell (13, 26): x offset 0, pixel row 4

  const std::vector<std::string> lines = renderRasterAsText(r);
  ASSERT_EQ(lines.size(), 25u);
  for (const std::string& line : lines) EXPECT_EQ(toU32(line).size(), 80u);
  const auto at = [&](int row, int col) { return toU32(lines[row - 1])[col - 1]; };
  EXPECT_EQ(at(3, 2), U'Ж');
  EXPECT_EQ(at(3, 3), U' ');        // the blank label cell wiped the line
  EXPECT_EQ(at(3, 1), U'\u2824');   // y = 20 is pixel row 4 of the cell: the third row of dots
  EXPECT_EQ(at(6, 1), U'\u2809');   // top dots, both columns
  EXPECT_EQ(at(6, 2), U'\u2809');
  EXPECT_EQ(at(6, 3), U' ');
  EXPECT_EQ(at(7, 12), U'\u2847');  // the whole left column of dots
  EXPECT_EQ(at(13, 26), U'\u2804');  // the left dot of the third row
  EXPECT_EQ(at(1, 1), U' ');
}

// One pixel at a time, at the edges of cells and of the eight-cell groups
// the rows are read in: only its own cell shows it, as the dot of its block.
TEST(TextRenderingTest, EachPixelLightsTheDotOfItsBlockInItsCellAlone) {
  struct Case {
    int x, y;
    int row, col;
    char32_t dot;
  };
  const Case cases[] = {
      {0, 0, 1, 1, U'\u2801'},       {3, 1, 1, 1, U'\u2801'},       {4, 0, 1, 1, U'\u2808'},
      {7, 7, 1, 1, U'\u2880'},       {0, 6, 1, 1, U'\u2840'},       {56, 2, 1, 8, U'\u2802'},
      {63, 5, 1, 8, U'\u2820'},      {64, 3, 1, 9, U'\u2802'},      {71, 4, 1, 9, U'\u2820'},
      {511, 9, 2, 64, U'\u2808'},    {512, 15, 2, 65, U'\u2840'},   {320, 100, 13, 41, U'\u2804'},
      {632, 192, 25, 80, U'\u2801'}, {639, 199, 25, 80, U'\u2880'},
  };
  for (const Case& c : cases) {
    Raster r;
    r.plot(c.x, c.y);
    const std::vector<std::string> lines = renderRasterAsText(r);
    for (int row = 1; row <= 25; ++row) {
      const std::u32string text = toU32(lines[row - 1]);
      ASSERT_EQ(text.size(), 80u);
      for (int col = 1; col <= 80; ++col)
        EXPECT_EQ(text[col - 1], row == c.row && col == c.col ? c.dot : U' ') << c.x << "," << c.y;
    }
  }
}

TEST(TextRenderingTest, EmptyRasterIsBlank) {
  for (const std::string& line : renderRasterAsText(Raster())) EXPECT_EQ(line, std::string(80, ' '));
}

}  // namespace
}  // namespace tpd
