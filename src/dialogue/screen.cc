#include "dialogue/screen.h"

#include <algorithm>

#include "dialogue/console.h"

namespace tpd {

Screen::Screen() : cells_(kRows * 80) {}

Cell& Screen::at(int row, int col) { return cells_[(row - 1) * 80 + (col - 1)]; }

const Cell& Screen::cell(int row, int col) const {
  return cells_[(row - 1) * 80 + (col - 1)];
}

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
  std::fill(cells_.begin(), cells_.end(), Cell{U' ', fg_, bg_});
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
  std::move(cells_.begin() + 80, cells_.begin() + kScrollRows * 80, cells_.begin());
  std::fill(cells_.begin() + (kScrollRows - 1) * 80, cells_.begin() + kScrollRows * 80,
            Cell{U' ', fg_, bg_});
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
