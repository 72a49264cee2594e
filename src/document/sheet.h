// The sheet of the design document: A4 with the border frame (20 mm at the
// binding edge, 5 mm elsewhere) and the main inscription of a text
// document at its foot: the full block (185 x 40 mm) on the first sheet,
// the short one (185 x 15 mm) on the others. Lengths in points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/drawing.h"

namespace tpd {

constexpr double mm(double v) { return v * 72.0 / 25.4; }

constexpr double kSheetWidth = mm(210.0), kSheetHeight = mm(297.0);
constexpr double kFrameLeft = mm(20.0), kFrameRight = mm(205.0), kFrameTop = mm(5.0), kFrameBottom = mm(292.0);

// What the text may fill: inside the frame with a margin, above the block.
struct ContentBox {
  double left, top, right, bottom;
  double width() const { return right - left; }
};
ContentBox contentBox(bool firstSheet);

// What the main inscription says. An empty text leaves its cell blank to
// be filled by hand.
struct TitleBlock {
  std::string designation;        // e.g. "КП.140604.001 ПЗ"
  std::vector<std::string> name;  // the document's name, line by line
  std::string organization;
  std::string author, checker;    // "Разраб.", "Пров."
  std::string date;               // the developer's date as the cell shows it
};

// The frame and the inscription of sheet `sheet` (from 1) of `sheets`.
void drawSheet(Drawing& d, const TitleBlock& block, int sheet, int sheets);

// A cell's text on one line: each run of tabs and line breaks one blank,
// any other control character left out (no face has a glyph for it).
std::string inscriptionText(std::string_view text);

// "dd.mm.yy" of a "YYYY-MM-DD" date; the text as it is when it is not one.
std::string inscriptionDate(const std::string& isoDate);

}  // namespace tpd
