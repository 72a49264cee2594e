/*
 * Drives a Screen through put, write, locate and lineEnd, then reads back the cursor, single cells
 * or the text of whole rows. Each test starts from its own Screen, so no state passes between
 * them. Rows and columns count from 1; rows 1 to 24 scroll, while row 25 is expected to stay put.
 * A filled row leaves the cursor on it until another character or a line end follows.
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

// A text written at once fills the cells a character at a time would:
// wrapping at either width, scrolling, on row 25, after a filled row.
TEST(Screen, WriteOfATextEqualsItsCharactersPutOneByOne) {
  struct Case {
    int width, row, col;
    int length;
  };
  // Width, row, column, length. From column 70 of row 24, 200 characters fill 11 cells, and the
  // other 189 need three more rows, each scrolled in.
  const Case cases[] = {
      {80, 1, 1, 0},   {80, 1, 1, 80},  {80, 1, 75, 10}, {80, 24, 70, 200},
      {40, 3, 39, 45}, {40, 24, 1, 41}, {80, 25, 78, 9}, {40, 25, 1, 100},
  };
  for (const Case& c : cases) {
    std::u32string text;
    // Neither 80 nor 40 is a multiple of 26, so successive rows differ and a row out of place
    // shows.
    for (int k = 0; k < c.length; ++k) text += static_cast<char32_t>(U'a' + k % 26);
    Screen whole, single;
    for (Screen* s : {&whole, &single}) {
      // The width goes first: changing it homes the cursor, which would undo an earlier locate.
      s->setWidth(c.width);
      s->setColors(3, 1);
      s->locate(c.row, c.col);
    }
    whole.write(text);
    for (char32_t ch : text) single.put(ch);
    EXPECT_EQ(whole.row(), single.row()) << c.width << " " << c.row << "," << c.col;
    EXPECT_EQ(whole.col(), single.col()) << c.width << " " << c.row << "," << c.col;
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= c.width; ++col) {
        const Cell& a = whole.cell(row, col);
        const Cell& b = single.cell(row, col);
        EXPECT_TRUE(a.ch == b.ch && a.fg == b.fg && a.bg == b.bg) << row << "," << col;
      }
  }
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
    // No line end after the last line, which would scroll once more and leave row 24 empty.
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
  // Row 2 takes 80 of these and row 3 the other three, leaving the cursor at column 4.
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
  // At width 40, seven characters wrap onto row 2.
  for (int i = 0; i < 47; ++i) s.put(U'z');
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.col(), 8);
}

TEST(Screen, ClearUsesTheBackgroundColour) {
  Screen s;
  s.setColors(7, 1);
  s.clear();
  EXPECT_EQ(s.cell(10, 10).bg, 1);
  EXPECT_EQ(s.cell(10, 10).fg, 7);
}

}  // namespace
}  // namespace tpd
