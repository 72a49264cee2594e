/*
 * Breaks a column of blocks into sheets in one forward pass and draws the result. A block is
 * weighed with the followers it must stay with against the room left, then shrunk, moved to a new
 * sheet or placed at the running y. The placements point into the caller's blocks, which must
 * outlive them.
 */
#include "document/layout.h"

namespace tpd {

std::vector<std::vector<Placed>> paginate(const std::vector<Block>& blocks, ContentBox first, ContentBox others) {
  std::vector<std::vector<Placed>> sheets(1);
  ContentBox box = first;
  double y = box.top;
  auto newSheet = [&] {
    sheets.emplace_back();
    box = others;
    y = box.top;
  };
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    // The run of blocks that must stay together starting here.
    double together = b.height;
    for (std::size_t k = i; k + 1 < blocks.size() && blocks[k].keepWithNext; ++k) together += blocks[k + 1].height;
    const double header = b.continuedHeader ? b.continuedHeader->height : 0.0;
    const bool sheetEmpty = sheets.back().empty();
    double height = b.height;
    if (!sheetEmpty && y + together > box.bottom) {
      // Room once the kept followers are set aside: with bottom 100, y 45 and 10 kept behind, 45
      // remain.
      const double room = box.bottom - y - (together - b.height);
      if (b.drawSized && b.minHeight > 0.0 && room >= b.minHeight) height = room;
      else newSheet();
    }
    if (sheets.back().empty() && b.continuedHeader && i > 0 && blocks[i - 1].continuedHeader == b.continuedHeader) {
      sheets.back().push_back({b.continuedHeader.get(), y, header});
      y += header;
    }
    sheets.back().push_back({&b, y, height});
    y += height;
  }
  return sheets;
}

void drawPlaced(Drawing& d, const Placed& p, double x, double width) {
  if (p.block->drawSized) p.block->drawSized(d, x, p.y, width, p.height);
  else if (p.block->draw) p.block->draw(d, x, p.y, width);
}

}  // namespace tpd
