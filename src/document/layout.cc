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
    if (!sheetEmpty && y + together > box.bottom) newSheet();
    if (sheets.back().empty() && b.continuedHeader && i > 0 && blocks[i - 1].continuedHeader == b.continuedHeader) {
      sheets.back().push_back({b.continuedHeader.get(), y});
      y += header;
    }
    sheets.back().push_back({&b, y});
    y += b.height;
  }
  return sheets;
}

}  // namespace tpd
