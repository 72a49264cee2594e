/*
 * Runs paginate on plain blocks and compares sheets and positions with values worked out by hand.
 * Nothing is drawn, since paginate looks at heights and flags alone. Blocks are recognised by
 * address, so the vector handed to it must stay in place until the placements are read.
 */
#include "document/layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/sheet.h"

namespace tpd {
namespace {

Block block(double height, bool keep = false) {
  Block b;
  b.height = height;
  b.keepWithNext = keep;
  return b;
}

struct Flowed {
  std::size_t sheet;
  double y;
};

// Where each of `blocks` lands (the continued headers left out).
std::vector<Flowed> flow(const std::vector<Block>& blocks, ContentBox first, ContentBox others) {
  // Sheet 99 and y -1 mark a block that was not placed, so a lost block fails its comparison.
  std::vector<Flowed> where(blocks.size(), {99, -1.0});
  const auto sheets = paginate(blocks, first, others);
  for (std::size_t s = 0; s < sheets.size(); ++s)
    for (const Placed& p : sheets[s])
      for (std::size_t i = 0; i < blocks.size(); ++i)
        if (p.block == &blocks[i]) where[i] = {s, p.y};
  return where;
}

TEST(PaginateTest, BlocksFlowOverSheetsAndKeepTogetherWhatMustStay) {
  // The tops differ, so a y of 20 shows that the second box was taken. In the chain case the
  // cursor stands at 30 and the kept 20, 20 and 40 need 80, which passes 100, so all three open
  // the next sheet.
  const ContentBox first{0, 10, 100, 100}, others{0, 20, 100, 200};
  struct Case {
    const char* name;
    std::vector<Block> blocks;
    std::vector<std::size_t> sheets;
    std::vector<double> ys;
  } cases[] = {
      {"all on the first", {block(30), block(30), block(30)}, {0, 0, 0}, {10, 40, 70}},
      {"the third goes on", {block(40), block(40), block(40)}, {0, 0, 1}, {10, 50, 20}},
      {"a heading moves with its block", {block(40), block(30, true), block(40)}, {0, 1, 1}, {10, 20, 50}},
      {"a chain of kept blocks moves whole", {block(20), block(20, true), block(20, true), block(40)},
       {0, 1, 1, 1}, {10, 20, 40, 60}},
      {"too tall stands alone", {block(10), block(500), block(10)}, {0, 1, 2}, {10, 20, 20}},
      {"too tall first", {block(500), block(10)}, {0, 1}, {10, 20}},
  };
  for (const Case& c : cases) {
    const auto where = flow(c.blocks, first, others);
    for (std::size_t i = 0; i < c.blocks.size(); ++i) {
      EXPECT_EQ(where[i].sheet, c.sheets[i]) << c.name << " block " << i;
      EXPECT_DOUBLE_EQ(where[i].y, c.ys[i]) << c.name << " block " << i;
    }
  }
}

// A block that may shrink finishes a sheet when its least height (and what
// must stay with it) fits there; otherwise it opens the next one whole.
TEST(PaginateTest, AShrinkableBlockFinishesASheetRatherThanLeaveItsFootEmpty) {
  const ContentBox box{0, 0, 100, 100};
  auto shrinkable = [](double height, double least) {
    Block b = block(height, true);
    b.minHeight = least;
    // Not called here; paginate asks merely whether drawSized is set before it shrinks a block.
    b.drawSized = [](Drawing&, double, double, double, double) {};
    return b;
  };
  struct Case {
    const char* name;
    double before, least;
    std::size_t sheet;
    double height;
  } cases[] = {
      {"fits whole", 20, 30, 0, 50},
      {"shrinks to the room left", 45, 30, 0, 45},  // 100 - 45 - 10 of the caption
      {"shrinks to its least", 60, 30, 0, 30},
      {"its least does not fit", 61, 30, 1, 50},
  };
  for (const Case& c : cases) {
    // The least height may fit exactly: 60 before it leaves 100 - 60 - 10 = 30, while 61 leaves 29
    // and the block opens the next sheet at its full 50.
    const std::vector<Block> blocks = {block(c.before), shrinkable(50, c.least), block(10)};
    const auto sheets = paginate(blocks, box, box);
    const Placed* placed = nullptr;
    std::size_t sheet = 0;
    for (std::size_t s = 0; s < sheets.size(); ++s)
      for (const Placed& p : sheets[s])
        if (p.block == &blocks[1]) placed = &p, sheet = s;
    ASSERT_NE(placed, nullptr) << c.name;
    EXPECT_EQ(sheet, c.sheet) << c.name;
    EXPECT_DOUBLE_EQ(placed->height, c.height) << c.name;
    EXPECT_EQ(sheets[sheet].back().block, &blocks[2]) << c.name << ": the caption stays with it";
  }
}

TEST(PaginateTest, ATableRowOpeningASheetComesUnderItsContinuedHeader) {
  // The rows share one pointer because paginate compares header pointers, not contents.
  auto header = std::make_shared<Block>(block(15));
  std::vector<Block> blocks = {block(20, true), block(10, true)};  // title, header
  for (int i = 0; i < 12; ++i) {
    blocks.push_back(block(10));
    blocks.back().continuedHeader = header;
  }
  // Title and header end at 30 and seven rows of 10 reach 100 exactly, which still fits; the
  // eighth opens the second sheet.
  const auto sheets = paginate(blocks, {0, 0, 100, 100}, {0, 0, 100, 100});
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].size(), 9u);  // title, header, 7 rows
  ASSERT_EQ(sheets[1].size(), 6u);  // the continued header, 5 rows
  EXPECT_EQ(sheets[1][0].block, header.get());
  EXPECT_DOUBLE_EQ(sheets[1][1].y, 15.0);
  // A first row does not repeat the header it stands under.
  for (const Placed& p : sheets[0]) EXPECT_NE(p.block, header.get());
}

TEST(InscriptionDateTest, AnIsoDateBecomesDayMonthYear) {
  EXPECT_EQ(inscriptionDate("2024-03-07"), "07.03.24");
  // Length or hyphens alone do not make a date: 20240307xx has ten characters, abcd-ef-gh has its
  // hyphens in place, and both come back unchanged.
  for (const char* odd : {"", "2024-3-07", "2024/03/07", "20240307xx", "abcd-ef-gh"})
    EXPECT_EQ(inscriptionDate(odd), odd);
}

}  // namespace
}  // namespace tpd
