// Screen: the PC text screen as data. 25 rows of 80 or 40 columns; output
// scrolls within rows 1-24 and row 25 is never touched. Knows nothing of
// terminals: displays render it, tests read it cell by cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tpd {

// Colour numbers of the 16-colour PC palette; kDefaultColor is the colour the
// screen had when the program found it.
constexpr int kDefaultColor = -1;

struct Cell {
  char32_t ch = U' ';
  int fg = kDefaultColor;
  int bg = kDefaultColor;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kScrollRows = 24;

  Screen();

  int width() const { return width_; }
  // Cursor, counted from 1. The column is width() + 1 when the last write
  // filled the row: the next character wraps first, a line end just moves on.
  int row() const { return row_; }
  int col() const { return col_; }
  int columnsLeft() const { return width_ - col_ + 1; }

  const Cell& cell(int row, int col) const;
  std::u32string rowText(int row) const;   // all width() characters
  std::string rowUtf8(int row) const;      // trailing blanks dropped

  void clear();                  // in the current background; cursor to (1,1)
  bool setWidth(int columns);    // clears when the width changes
  void locate(int row, int col);
  void put(char32_t ch);         // at the cursor, wrapping and scrolling
  void write(std::u32string_view text);  // put, character by character
  void lineEnd();
  void eraseBack();              // the character left of the cursor, for input editing

  void setColors(int fg, int bg) { fg_ = fg; bg_ = bg; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  void setMonochrome(bool mono) { mono_ = mono; }
  bool monochrome() const { return mono_; }

 private:
  void scrollUp();
  int offset(int row, int col) const;
  Cell& at(int row, int col);

  int width_ = 80;
  int row_ = 1, col_ = 1;
  int top_ = 0;  // where row 1 lies in cells_
  int fg_ = kDefaultColor, bg_ = kDefaultColor;
  bool mono_ = false;
  std::vector<Cell> cells_;  // kRows x 80, only the first width_ columns used
};

}  // namespace tpd
