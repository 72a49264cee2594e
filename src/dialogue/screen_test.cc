/*
 * Drives a Screen through its public calls and reads the result back as row text, cursor position
 * and cell colours. The cases centre on the edges: scrolling past row 24, the full row whose wrap
 * is still pending, and the clearing that comes with a new width.
 */
#include "dialogue/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue/console.h"

namespace tpd {
namespace {

void write(Screen& s, const char32_t* text) {
  for (; *text; ++text) s.put(*text);
}

TEST(Screen, LineEndOnRow24ScrollsRows1To24AndLeavesRow25) {
  Screen s;
  s.clear();
  s.locate(25, 1);
  write(s, U"bottom");
  s.locate(1, 1);
  write(s, U"first");
  s.lineEnd();
  write(s, U"second");
  s.locate(24, 1);
  write(s, U"last");
  s.lineEnd();
  EXPECT_EQ(s.row(), 24);
  EXPECT_EQ(s.col(), 1);
  EXPECT_EQ(s.rowUtf8(1), "second");
  EXPECT_EQ(s.rowUtf8(23), "last");
  EXPECT_EQ(s.rowUtf8(24), "");
  EXPECT_EQ(s.rowUtf8(25), "bottom");
}

// Many more lines than rows, then a clear and a write: every row holds what
// was written last into it, wherever the scrolling left off.
TEST(Screen, LongScrollKeepsTheLastTwentyFourLinesInOrder) {
  Screen s;
  s.clear();
  s.locate(25, 1);
  write(s, U"bottom");
  s.locate(1, 1);
  for (int i = 1; i <= 61; ++i) {
    write(s, toU32("line " + std::to_string(i)).c_str());
    if (i < 61) s.lineEnd();
  }
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(s.rowUtf8(row), "line " + std::to_string(37 + row));
  EXPECT_EQ(s.rowUtf8(25), "bottom");
  s.locate(3, 2);
  write(s, U"X");
  EXPECT_EQ(s.rowUtf8(3), "lXne 40");
  s.clear();
  s.locate(2, 1);
  write(s, U"after");
  EXPECT_EQ(s.rowUtf8(1), "");
  EXPECT_EQ(s.rowUtf8(2), "after");
}

TEST(Screen, FullRowWrapsOnlyWhenMoreFollows) {
  Screen s;
  s.clear();
  for (int i = 0; i < 80; ++i) s.put(U'x');
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.columnsLeft(), 0);
  s.lineEnd();  // the row was filled: no empty row in between
  EXPECT_EQ(s.row(), 2);
  // 80 fill row 2 and the other three wrap to row 3, leaving the cursor in column 4.
  for (int i = 0; i < 83; ++i) s.put(U'y');
  EXPECT_EQ(s.row(), 3);
  EXPECT_EQ(s.col(), 4);
}

TEST(Screen, WidthChangeClearsAndSameWidthKeepsText) {
  Screen s;
  s.clear();
  write(s, U"text");
  EXPECT_FALSE(s.setWidth(80));
  EXPECT_EQ(s.rowUtf8(1), "text");
  EXPECT_TRUE(s.setWidth(40));
  EXPECT_EQ(s.width(), 40);
  EXPECT_EQ(s.rowUtf8(1), "");
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.col(), 1);
  // The wrap follows the new width: 40 on row 1, seven on row 2.
  for (int i = 0; i < 47; ++i) s.put(U'z');
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.col(), 8);
}

TEST(Screen, ClearUsesTheBackgroundColour) {
  Screen s;
  // Colours must be set before the clear, which stamps them into the cells; setColors alone
  // changes no cell.
  s.setColors(7, 1);
  s.clear();
  EXPECT_EQ(s.cell(10, 10).bg, 1);
  EXPECT_EQ(s.cell(10, 10).fg, 7);
}

}  // namespace
}  // namespace tpd
