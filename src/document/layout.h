// The document's flow: blocks of known height set one below the other and
// broken into sheets. A block that must stay with the next one (a heading,
// a table's title) moves to the next sheet with it; a table row that opens
// a sheet is preceded there by its table's continued header. A block that
// may shrink (a plot) is drawn shorter to finish a sheet rather than leave
// its foot empty.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/sheet.h"

namespace tpd {

struct Block {
  double height = 0.0;
  // Draws the block with its top-left corner at (x, y), `width` wide.
  std::function<void(Drawing& d, double x, double y, double width)> draw;
  // Set for a block that may be drawn as short as minHeight: draws it
  // `height` tall (draw is then not used).
  double minHeight = 0.0;
  std::function<void(Drawing& d, double x, double y, double width, double height)> drawSized;
  bool keepWithNext = false;
  std::string outline;   // a bookmark to the block when not empty
  int outlineLevel = 0;  // 0: a section, 1: within the last section
  // Set before the first row of a table that opens a sheet.
  std::shared_ptr<const Block> continuedHeader;
};

struct Placed {
  const Block* block;
  double y;
  double height;  // the block's, or less for one that shrank
};

// Draws the placed block.
void drawPlaced(Drawing& d, const Placed& p, double x, double width);

// The blocks in order over the sheets: the first sheet's content box, then
// the others'. A block taller than a whole box stands alone on its sheet.
std::vector<std::vector<Placed>> paginate(const std::vector<Block>& blocks, ContentBox first, ContentBox others);

}  // namespace tpd
