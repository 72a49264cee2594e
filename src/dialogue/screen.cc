#include "dialogue/screen.h"

#include <algorithm>

#include "dialogue/console.h"

namespace tpd {

Screen::Screen() : cells_(kRows * 80) {}

// Rows 1-24 are a ring that starts at top_, so a scroll moves no cells; row
// 25 stays where it is.
int Screen::offset(int row, int col) const {
  int physical = row - 1;
  if (row <= kScrollRows) {
    physical += top_;
    if (physical >= kScrollRows) physical -= kScrollRows;
  }
  return physical * 80 + (col - 1);
}

Cell& Screen::at(int row, int col) { return cells_[offset(row, col)]; }

const Cell& Screen::cell(int row, int col) const { return cells_[offset(row, col)]; }

std::u32string Screen::rowText(int row) const {
  std::u32string s;
  for (int c = 1; c <= width_; ++c) s += cell(row, c).ch;
  return s;
}

std::string Screen::rowUtf8(int row) const {
  std::u32string s = rowText(row);
  while (!s.empty() && s.back() == U' ') s.pop_back();
  return toUtf8(s);
}

void Screen::clear() {
  // One row filled, the others copied from it.
  std::fill_n(cells_.begin(), 80, Cell{U' ', fg_, bg_});
  for (int row = 1; row < kRows; ++row) std::copy_n(cells_.begin(), 80, cells_.begin() + row * 80);
  top_ = 0;
  row_ = col_ = 1;
}

bool Screen::setWidth(int columns) {
  if (columns != 40 && columns != 80) return false;
  if (columns == width_) return false;
  width_ = columns;
  clear();
  return true;
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, width_);
}

void Screen::scrollUp() {
  // The old row 1 becomes the new, blank row 24.
  std::fill_n(cells_.begin() + top_ * 80, 80, Cell{U' ', fg_, bg_});
  top_ = (top_ + 1) % kScrollRows;
}

void Screen::lineEnd() {
  col_ = 1;
  if (row_ < kScrollRows)
    ++row_;
  else if (row_ == kScrollRows)
    scrollUp();
  // Row 25 lies outside the scrolling area: a line end there stays there.
}

void Screen::put(char32_t ch) {
  if (col_ > width_) lineEnd();
  at(row_, col_) = Cell{ch, fg_, bg_};
  ++col_;
}

// A row's stretch at a time: the text of the dialogue is written here.
void Screen::write(std::u32string_view text) {
  while (!text.empty()) {
    if (col_ > width_) lineEnd();
    const std::size_t run = std::min(text.size(), static_cast<std::size_t>(width_ - col_ + 1));
    Cell* cell = &at(row_, col_);
    for (std::size_t k = 0; k < run; ++k) cell[k] = Cell{text[k], fg_, bg_};
    col_ += static_cast<int>(run);
    text.remove_prefix(run);
  }
}

void Screen::eraseBack() {
  if (col_ > 1) {
    --col_;
  } else if (row_ > 1) {
    --row_;
    col_ = width_;
  } else {
    return;
  }
  at(row_, col_) = Cell{U' ', fg_, bg_};
}

}  // namespace tpd
