/*
 * Turns a table into layout blocks: a caption, a header row, then a block for each data row.
 * setCells wraps and measures the text up front, which fixes the block heights, and the draw
 * closures later place those stored lines through drawRow. Nothing is wrapped again at drawing
 * time, so the width passed to draw has to match the one given to addTable.
 */
#include "document/table.h"

#include <algorithm>
#include <memory>

#include "document/text_fit.h"

namespace tpd {

namespace {

constexpr double kSize = 8.5, kLeading = 10.2, kPad = 3.0, kRule = 0.6;

struct Cells {
  std::vector<std::vector<std::string>> lines;  // per column
  double height = 0.0;
};

// Wraps the cells to their columns and takes the row's height from the cell with the most lines:
// three lines give 3 * 10.2 + 2 * 3 = 36.6 points. Missing cells count as empty, surplus ones are
// ignored, and an empty row is still one line high. A spanning row uses its first cell alone, at
// the full width.
Cells setCells(const std::vector<TableColumn>& columns, const std::vector<std::string>& cells, bool bold,
               bool spanning, double width) {
  const Font font = bold ? Font::SansBold : Font::Sans;
  Cells out;
  std::size_t most = 1;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const double w = (spanning ? 1.0 : columns[c].share) * width - 2.0 * kPad;
    out.lines.push_back(c < cells.size() ? wrapText(cells[c], font, kSize, w) : std::vector<std::string>{});
    most = std::max(most, out.lines.back().size());
    if (spanning) break;
  }
  out.height = kLeading * static_cast<double>(most) + 2.0 * kPad;
  return out;
}

void rule(Drawing& d, double x0, double y0, double x1, double y1) {
  Pen pen;
  pen.width = kRule;
  d.line(x0, y0, x1, y1, pen);
}

// A row's text and its rules: the sides, the column lines, the foot; the
// top as well for a header.
void drawRow(Drawing& cr, const std::vector<TableColumn>& columns, const Cells& cells, bool bold, bool spanning,
             bool header, double x, double y, double width) {
  const Font font = bold ? Font::SansBold : Font::Sans;
  double left = x;
  for (std::size_t c = 0; c < cells.lines.size(); ++c) {
    // Shares are fractions of the width; they must add up to 1 for the last column to end at the
    // right-hand rule.
    const double w = (spanning ? 1.0 : columns[c].share) * width;
    double baseline = y + kPad + kLeading * 0.78;
    for (const std::string& s : cells.lines[c]) {
      // The header test comes first, so titles are centred even over right-aligned columns.
      if (header) textCentred(cr, left + w / 2.0, baseline, s, font, kSize);
      else if (columns[c].right && !spanning) cr.text(left + w - kPad - textWidth(s, font, kSize), baseline, s, font, kSize);
      else cr.text(left + kPad, baseline, s, font, kSize);
      baseline += kLeading;
    }
    left += w;
  }
  // The rules after the text, all in one pen: one path of them.
  left = x;
  // Lines go between columns only, as the outer edges are drawn below. Writing c + 1 avoids the
  // unsigned wrap of size() - 1 when there are no columns.
  for (std::size_t c = 0; !spanning && c + 1 < cells.lines.size(); ++c) {
    left += columns[c].share * width;
    rule(cr, left, y, left, y + cells.height);
  }
  rule(cr, x, y, x, y + cells.height);
  rule(cr, x + width, y, x + width, y + cells.height);
  rule(cr, x, y + cells.height, x + width, y + cells.height);
  // Other rows need no top rule, because the foot of the row above serves as one.
  if (header) rule(cr, x, y, x + width, y);
}

}  // namespace

void addTable(std::vector<Block>& blocks, int number, const std::string& title,
              const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows, double width) {
  std::vector<std::string> heads;
  for (const TableColumn& c : columns) heads.push_back(c.title);
  const Cells head = setCells(columns, heads, true, false, width);
  const std::string caption = "Таблица " + std::to_string(number) + " — " + title;
  const double captionHeight = 16.0;
  Block titled;
  titled.height = captionHeight;
  // The caption asks to stay with the header, and the header with the first row, so the three form
  // a chain.
  titled.keepWithNext = true;
  titled.draw = [caption](Drawing& d, double x, double y, double) { d.text(x, y + 11.0, caption, Font::Sans, 9.5); };
  blocks.push_back(titled);

  Block header;
  header.height = head.height;
  header.keepWithNext = true;
  // Captured by value: columns belongs to the caller and head is a local, and the closure can run
  // after both are gone.
  header.draw = [columns, head](Drawing& cr, double x, double y, double w) {
    drawRow(cr, columns, head, true, false, true, x, y, w);
  };
  blocks.push_back(header);

  // One block shared by the rows through the pointer, rather than a copy of the header's lines in
  // each. Its height covers the caption line as well, matching the offset at which draw puts the
  // header.
  auto continued = std::make_shared<Block>();
  continued->height = captionHeight + head.height;
  const std::string again = "Продолжение таблицы " + std::to_string(number);
  continued->draw = [columns, head, again, captionHeight](Drawing& cr, double x, double y, double w) {
    cr.text(x, y + 11.0, again, Font::Sans, 9.5);
    drawRow(cr, columns, head, true, false, true, x, y + captionHeight, w);
  };

  for (std::size_t r = 0; r < rows.size(); ++r) {
    const TableRow& row = rows[r];
    const Cells cells = setCells(columns, row.cells, row.group, row.group, width);
    Block b;
    b.height = cells.height;
    // A group heading is tied to the row under it; as the last row it has none, and must not hold
    // on to whatever follows the table.
    b.keepWithNext = row.group && r + 1 < rows.size();
    b.continuedHeader = continued;
    b.draw = [columns, cells, group = row.group](Drawing& cr, double x, double y, double w) {
      drawRow(cr, columns, cells, group, group, false, x, y, w);
    };
    blocks.push_back(std::move(b));
  }
}

}  // namespace tpd
